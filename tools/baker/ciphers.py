"""The writing side of the game's two file ciphers."""

import base64
import hashlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


def _aes_cbc(data, key, iv):
    padding = 16 - len(data) % 16
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return encryptor.update(data + bytes([padding]) * padding) + encryptor.finalize()


def encode_local(text, local_key):
    """The encoding of saved files and of the built-in version and configuration records."""
    key = local_key.encode()[:16].ljust(16, b"\0")
    return base64.b64encode(_aes_cbc(text.encode(), key, key))


def encipher_midi(data, passphrase, salt_hex):
    password = hashlib.sha256(passphrase.encode()).digest()
    stream = hashlib.pbkdf2_hmac("sha1", password, bytes.fromhex(salt_hex), 1000, 48)
    return _aes_cbc(data, stream[:32], stream[32:])
