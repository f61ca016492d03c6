#include "platform/audio/pcm_stream.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/host/engine.h"

namespace tessaly {
namespace {

/// Frames decoded at a time: about a third of a second.
constexpr std::int64_t kPieceFrames = 16384;
/// Seconds decoded ahead of the reading point. A voice reads two seconds ahead of what is heard, so a stall of the
/// main thread of up to four seconds leaves no gap.
constexpr std::int64_t kAheadSeconds = 2;
/// Seconds kept behind it, to cover what the mixer still has queued when the spectrum is asked for.
constexpr std::int64_t kBehindSeconds = 3;

template <class T>
T TakeFront(std::vector<T>& list) {
  T front = std::move(list.front());
  list.erase(list.begin());
  return front;
}

}  // namespace

/// The stream's own worker, which decodes the pieces that it is handed in order and hands them back. Its lists are
/// shared with the main thread under `mutex`; the decoder is the worker's alone. A worker of its own, rather than the
/// shared ones, since handing work over to those allocates.
struct PcmStream::Decoding {
  Decoding(std::shared_ptr<const EncodedSound> kept, std::size_t room);
  ~Decoding();

  /// Until every piece asked for is decoded.
  void AwaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return asked.empty() && !busy; });
  }

  void Run() {
    std::unique_ptr<PcmDecoder> decoder;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !asked.empty(); });
      if (stopping) return;
      Piece piece = TakeFront(asked);
      busy = true;
      lock.unlock();
      // Short of a fault that decoding the whole once did not meet, the frames are all there; silence keeps time.
      std::int64_t frames = 0;
      try {
        if (!decoder) decoder = std::make_unique<PcmDecoder>(sound->file);
        decoder->Seek(piece.first);
        frames = decoder->Read(piece.samples.data(), std::ssize(piece.samples) / sound->channels);
      } catch (const std::exception&) {
        decoder.reset();
      }
      std::fill(piece.samples.begin() + frames * sound->channels, piece.samples.end(), 0);
      lock.lock();
      decoded.push_back(std::move(piece));
      busy = false;
      idle.notify_all();
    }
  }

  const std::shared_ptr<const EncodedSound> sound;
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::vector<Piece> asked;    ///< In reading order.
  std::vector<Piece> decoded;  ///< In the same order, waiting to be collected.
  bool busy = false;
  bool stopping = false;
  std::thread thread;
};

namespace {

/// The live streams' workers, which the headless host waits for before each frame, as for the shared ones.
class StreamWorkers final : public System {
 public:
  void Settle() override {
    for (PcmStream::Decoding* decoding : live) decoding->AwaitIdle();
  }

  std::vector<PcmStream::Decoding*> live;
};

}  // namespace

PcmStream::Decoding::Decoding(std::shared_ptr<const EncodedSound> kept, std::size_t room) : sound(std::move(kept)) {
  asked.reserve(room);
  decoded.reserve(room);
  thread = std::thread([this] { Run(); });
  Engine::Use<StreamWorkers>().live.push_back(this);
}

PcmStream::Decoding::~Decoding() {
  if (auto* workers = Engine::Find<StreamWorkers>()) std::erase(workers->live, this);
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
}

PcmStream::PcmStream(std::shared_ptr<const EncodedSound> kept, PcmDecoder* seeker, std::int64_t firstFrame, int repeats)
    : sound(std::move(kept)), planned(firstFrame), repeatsLeft(repeats) {
  // Room for the seconds ahead and behind, the piece being read and those on their way; a sound read once needs no
  // more pieces than it has.
  const std::int64_t seconds = (kAheadSeconds + kBehindSeconds) * sound->rate;
  std::int64_t pieces = (seconds + kPieceFrames - 1) / kPieceFrames + 4;
  if (repeats == 0) pieces = std::min(pieces, sound->frames / kPieceFrames + 4);
  const auto room = static_cast<std::size_t>(pieces);
  ahead.reserve(room);
  behind.reserve(room);
  spare.resize(room);
  for (auto& buffer : spare) buffer.reserve(kPieceFrames * sound->channels);
  decoding = std::make_unique<Decoding>(sound, room);

  if (firstFrame < 0 || firstFrame >= sound->frames) return;
  const std::int64_t headFrames = sound->head.Frames();
  if (firstFrame < headFrames) {
    const auto start = sound->head.samples.begin() + firstFrame * sound->channels;
    ahead.push_back({firstFrame, {start, sound->head.samples.end()}});
  } else if (seeker) {
    Piece& piece = ahead.emplace_back(Piece{firstFrame, std::move(spare.back())});
    spare.pop_back();
    piece.samples.resize(std::min(kPieceFrames, sound->frames - firstFrame) * sound->channels);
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
  Collect();
  while (!ahead.empty() && !Holds(ahead.front(), frame)) {
    behindFrames += FramesOf(ahead.front());
    behind.push_back(TakeFront(ahead));
    while (behindFrames - FramesOf(behind.front()) >= kBehindSeconds * sound->rate) {
      behindFrames -= FramesOf(behind.front());
      spare.push_back(std::move(TakeFront(behind).samples));
    }
  }
  if (ahead.empty() && onTheirWay == 0) {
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
  const Piece* piece = Find(frame);
  return piece ? piece->samples[(frame - piece->first) * sound->channels + channel % sound->channels] / 32768.0f : 0;
}

const PcmStream::Piece* PcmStream::Find(std::int64_t frame) const {
  // Looks come in runs of nearby frames, so the piece of the last one is tried first.
  const std::array<const std::vector<Piece>*, 2> lists{&ahead, &behind};
  if (const std::vector<Piece>& pieces = *lists[found.list]; found.index < pieces.size()) {
    if (Holds(pieces[found.index], frame)) return &pieces[found.index];
  }
  for (std::size_t list = 0; list < lists.size(); ++list) {
    for (std::size_t index = 0; index < lists[list]->size(); ++index) {
      if (Holds((*lists[list])[index], frame)) {
        found = {list, index};
        return &(*lists[list])[index];
      }
    }
  }
  return nullptr;
}

void PcmStream::WrapPlan() {
  if (planned < sound->frames || repeatsLeft == 0) return;
  planned = 0;
  if (repeatsLeft > 0) --repeatsLeft;
}

void PcmStream::Collect() {
  if (onTheirWay == 0) return;
  const std::lock_guard lock(decoding->mutex);
  for (Piece& piece : decoding->decoded) {
    onTheirWay -= FramesOf(piece);
    ahead.push_back(std::move(piece));
  }
  decoding->decoded.clear();
}

void PcmStream::Request(std::int64_t frame) {
  std::int64_t decoded = onTheirWay;
  for (const Piece& piece : ahead) decoded += FramesOf(piece);
  if (!ahead.empty() && Holds(ahead.front(), frame)) decoded -= frame - ahead.front().first;
  if (decoded >= kAheadSeconds * sound->rate) return;

  {
    const std::lock_guard lock(decoding->mutex);
    for (; decoded < kAheadSeconds * sound->rate;) {
      WrapPlan();
      if (planned >= sound->frames) break;
      Piece piece{planned, {}};
      if (!spare.empty()) {
        piece.samples = std::move(spare.back());
        spare.pop_back();
      }
      piece.samples.resize(std::min(kPieceFrames, sound->frames - planned) * sound->channels);
      planned += FramesOf(piece);
      decoded += FramesOf(piece);
      onTheirWay += FramesOf(piece);
      decoding->asked.push_back(std::move(piece));
    }
  }
  decoding->wake.notify_one();
}

}  // namespace tessaly
