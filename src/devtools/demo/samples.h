// Small samples that answer in the log: reading a content file, and listing and calling methods by name.
#pragma once

#include "devtools/console/console_kit.h"
#include "platform/base/bytes.h"

namespace tessaly::devtools {

class SampleReadContents : public Component {
 public:
  static void Reflect(Type<SampleReadContents>& type);

  /// Prints the advanced notes of the shipped sample.
  void Load();
  static void LoadContent(ByteView bytes);
  /// The direct way, beside the web request that `Load` makes.
  static std::optional<Bytes> LoadFile(const std::string& path);

 private:
  Routine LoadFileForAndroid(std::string address);
};

class TestFunction : public Component {
 public:
  static void Reflect(Type<TestFunction>& type);
};

NAMED_ENUM(ABC, a = 1, b, c);

class GlobalCallFunc : public samples::SingletonMono<GlobalCallFunc> {
 public:
  static void Reflect(Type<GlobalCallFunc>& type);

  /// Lists the methods of `TestFunction`; the other two call one each.
  static void Test1();
  void Test2() const;
  void Test3() const;

 private:
  Ref<TestFunction> testFunc;
};

}  // namespace tessaly::devtools
