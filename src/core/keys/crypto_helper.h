// Deciphers the MIDI files that the content service delivers enciphered.
#pragma once

#include "platform/base/bytes.h"

namespace tessaly::core {

/// Both throw `CryptoError` for data that is damaged or was made with another key.
class CryptoHelper {
 public:
  /// The password is the SHA-256 digest of the MIDI key.
  static Bytes DeCryptMidiFile(ByteView enciphered);

  /// AES-256-CBC, whose key and IV are drawn in that order from PBKDF2 over the password and the setting "midiSalt".
  static Bytes AES_Decrypt(ByteView enciphered, ByteView password);
};

}  // namespace tessaly::core
