#include "platform/audio/pcm_stream.h"

#include <algorithm>
#include <utility>

#include "platform/host/background.h"

namespace tessaly {
namespace {

/// Frames decoded at a time: about a third of a second.
constexpr std::int64_t kPieceFrames = 16384;
/// Seconds decoded ahead of the reading point. A voice reads two seconds ahead of what is heard, so a stall of the
/// main thread of up to four seconds leaves no gap.
constexpr std::int64_t kAheadSeconds = 2;
/// Seconds kept behind it, to cover what the mixer still has queued when the spectrum is asked for.
constexpr std::int64_t kBehindSeconds = 3;

}  // namespace

struct PcmStream::Decoding {
  std::shared_ptr<const EncodedSound> sound;
  std::unique_ptr<PcmDecoder> decoder;  ///< Made on the worker.
};

PcmStream::PcmStream(std::shared_ptr<const EncodedSound> kept, PcmDecoder* seeker, std::int64_t firstFrame, int repeats)
    : sound(std::move(kept)),
      planned(firstFrame),
      repeatsLeft(repeats),
      decoding(std::make_shared<Decoding>(Decoding{sound, nullptr})),
      self(std::make_shared<PcmStream*>(this)) {
  if (firstFrame < 0 || firstFrame >= sound->frames) return;
  const std::int64_t headFrames = sound->head.Frames();
  if (firstFrame < headFrames) {
    const auto start = sound->head.samples.begin() + firstFrame * sound->channels;
    ahead.push_back({firstFrame, {start, sound->head.samples.end()}});
  } else if (seeker) {
    Piece& piece = ahead.emplace_back(Piece{
        firstFrame, std::vector<std::int16_t>(std::min(kPieceFrames, sound->frames - firstFrame) * sound->channels)});
    std::int64_t frames = 0;
    try {
      seeker->Seek(firstFrame);
      frames = seeker->Read(piece.samples.data(), FramesOf(piece));
    } catch (const std::exception&) {
    }
    std::fill(piece.samples.begin() + frames * sound->channels, piece.samples.end(), 0);
  } else {
    return;
  }
  planned = ahead.back().first + FramesOf(ahead.back());
}

PcmStream::~PcmStream() = default;

std::span<const std::int16_t> PcmStream::Frames(std::int64_t frame, std::int64_t most) {
  waiting = false;
  while (!ahead.empty() && !Holds(ahead.front(), frame)) {
    behindFrames += FramesOf(ahead.front());
    behind.push_back(std::move(ahead.front()));
    ahead.pop_front();
    while (behindFrames - FramesOf(behind.front()) >= kBehindSeconds * sound->rate) {
      behindFrames -= FramesOf(behind.front());
      spare.push_back(std::move(behind.front().samples));
      behind.pop_front();
    }
  }
  if (ahead.empty() && !requested) {
    WrapPlan();
    planned = frame;  // Only ever a change when the reader went its own way.
  }
  Request(frame);
  if (ahead.empty() || most <= 0) {
    waiting = ahead.empty() && frame < sound->frames;
    return {};
  }
  const Piece& piece = ahead.front();
  const std::int64_t offset = frame - piece.first, count = std::min(most, FramesOf(piece) - offset);
  return std::span(piece.samples).subspan(offset * sound->channels, count * sound->channels);
}

float PcmStream::At(std::int64_t frame, int channel) const {
  for (const auto* pieces : {&ahead, &behind}) {
    for (const Piece& piece : *pieces) {
      if (Holds(piece, frame)) {
        return piece.samples[(frame - piece.first) * sound->channels + channel % sound->channels] / 32768.0f;
      }
    }
  }
  return 0;
}

void PcmStream::WrapPlan() {
  if (planned < sound->frames || repeatsLeft == 0) return;
  planned = 0;
  if (repeatsLeft > 0) --repeatsLeft;
}

void PcmStream::Request(std::int64_t frame) {
  if (requested) return;
  std::int64_t decoded = 0;
  for (const Piece& piece : ahead) decoded += FramesOf(piece);
  if (!ahead.empty() && Holds(ahead.front(), frame)) decoded -= frame - ahead.front().first;

  // The buffers are made here and used again, since what a worker allocates stays with that worker's memory pool.
  std::vector<Piece> pieces;
  for (; decoded < kAheadSeconds * sound->rate; decoded += FramesOf(pieces.back())) {
    WrapPlan();
    if (planned >= sound->frames) break;
    Piece& piece = pieces.emplace_back(Piece{planned, {}});
    if (!spare.empty()) {
      piece.samples = std::move(spare.back());
      spare.pop_back();
    }
    piece.samples.resize(std::min(kPieceFrames, sound->frames - planned) * sound->channels);
    planned += FramesOf(piece);
  }
  if (pieces.empty()) return;

  requested = true;
  const auto work = [decoding = decoding, pieces = std::move(pieces)]() mutable {
    const EncodedSound& sound = *decoding->sound;
    for (Piece& piece : pieces) {
      // Short of a fault that decoding the whole once did not meet, the frames are all there; silence keeps time.
      std::int64_t frames = 0;
      try {
        if (!decoding->decoder) decoding->decoder = std::make_unique<PcmDecoder>(sound.file);
        decoding->decoder->Seek(piece.first);
        frames = decoding->decoder->Read(piece.samples.data(), std::ssize(piece.samples) / sound.channels);
      } catch (const std::exception&) {
        decoding->decoder.reset();
      }
      std::fill(piece.samples.begin() + frames * sound.channels, piece.samples.end(), 0);
    }
    return std::move(pieces);
  };
  Background::Compute(work, Unowned([self = std::weak_ptr(self)](std::vector<Piece> pieces) {
                        const auto stream = self.lock();
                        if (!stream) return;
                        (*stream)->requested = false;
                        for (Piece& piece : pieces) (*stream)->ahead.push_back(std::move(piece));
                      }));
}

}  // namespace tessaly
