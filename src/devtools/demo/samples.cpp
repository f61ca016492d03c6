/*
 * Loads notes from a content file and calls methods through reflection. Load starts a routine that
 * fetches the bytes from a file address and passes them to LoadContent, whose reader answers
 * through PrintNotes or PrintError. GlobalCallFunc lists the method table of TestFunction and
 * calls into it by name, so it depends on the strings in TestFunction::Reflect.
 */
#include "devtools/demo/samples.h"

#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/scene/messages.h"
#include "platform/storage/files.h"
#include "platform/web/web_request.h"
#include "songs/content_reader/content_note_generator.h"

namespace tessaly::devtools {
namespace {

using namespace songs::content_reader;

void PrintNotes(const std::vector<NoteData>& notes) {
  Log::Warning("Here is the result of Content Tool");
  Log::Warning(
      "Each Note of content 2 important key are: <timeAppear>: Time It Appeare and  <stingIndex>: line index (max=5 "
      "line)");
  // Built as one text, so that the table reaches the log as a single entry with a row for each
  // note.
  std::string table = "ID\tIndex\t TimeAppear:";
  for (const NoteData& note : notes) {
    table += fmt::format("\n{}\t{}\t{}", note.noteOrder, note.stringIndex, FloatText(note.timeAppear));
  }
  Log::Warning("{}", table);
}

void PrintError(const std::string& error) { Log::Error("Error:{}", error); }

void WithNothing() { Log::Error("TestFunction: test1"); }
void WithText(const std::string& text) { Log::Error("TestFunction: test2:{}", text); }
void WithTextAndNumber(const std::string& text, int) { WithText(text); }
void WithNode(const Ref<Node>& node, ABC value) {
  Log::Error("TestFunction: Test3:{},{}", node->ToString(), EnumName(value));
}

}  // namespace

REGISTER_CLASS(SampleReadContents);
REGISTER_CLASS(TestFunction);
REGISTER_CLASS(GlobalCallFunc);

void SampleReadContents::Reflect(Type<SampleReadContents>& type) { type.Method("Load", &SampleReadContents::Load); }

void SampleReadContents::Load() {
  constexpr char kSample[] = "streaming/Content_Sample.bin";
  // The fallback is computed even when the file is found, so Roots() must not be empty. It keeps
  // the address complete, and the log then names where the sample was sought.
  const std::string address = "file://" + Assets::Find(kSample).value_or(Assets::Roots().front() / kSample).string();
  Log::Info("Load Content In:{}", address);
  StartRoutine(LoadFileForAndroid(address));
}

// Takes the address by value because the routine can go on after Load has returned and its string
// is gone. The request is a local of the routine and lives across the wait, so its bytes are still
// there for LoadContent.
Routine SampleReadContents::LoadFileForAndroid(std::string address) {
  const WebRequest request = WebRequest::Get(address);
  co_await request;
  Log::Warning("Size Of File:{}", request.Data().size());
  LoadContent(request.Data());
}

void SampleReadContents::LoadContent(ByteView bytes) {
  try {
    NoteGeneration::LoadFileContent(bytes, Difficulty::Advanced, PrintNotes, PrintError);
  } catch (const std::exception& error) {
    // A thrown error ends in the same log line as one reported through the callback.
    PrintError(error.what());
  }
}

std::optional<Bytes> SampleReadContents::LoadFile(const std::string& path) {
  return path.empty() ? std::nullopt : ReadFile(path);
}

// Every parameter needs a name here: GlobalCallFunc::Test1 reads the names with at(), which throws
// where one is missing.
void TestFunction::Reflect(Type<TestFunction>& type) {
  type.Method("Test1", &WithNothing)
      .Method("Test2", &WithText, {.parameters = {"text"}})
      .Method("Test3", &WithTextAndNumber, {.parameters = {"text", "number"}})
      .Method("Test3", &WithNode, {.parameters = {"node", "value"}});
}

void GlobalCallFunc::Reflect(Type<GlobalCallFunc>& type) {
  type.Field("testFunc", &GlobalCallFunc::testFunc)
      .Method("Test1", &GlobalCallFunc::Test1)
      .Method("Test2", &GlobalCallFunc::Test2)
      .Method("Test3", &GlobalCallFunc::Test3);
}

void GlobalCallFunc::Test1() {
  const std::vector<Method>& methods = ClassOf<TestFunction>().Methods();
  Log::Error("{}", methods.size());
  for (const Method& method : methods) {
    Log::Error("{},{}", ToJson(method.name), method.parameters.size());
    for (size_t index = 0; index < method.parameters.size(); ++index) {
      const std::string typeName = method.parameters[index]->Name();
      Log::Error("{}", typeName);
      Log::Error("{} {}", typeName, method.help.parameters.at(index));
    }
  }
}

// The called name is one number behind the caller's: Test2 runs "Test1", and Test3 runs "Test2"
// with "abcd". Both need testFunc to be set.
void GlobalCallFunc::Test2() const { CallByName(testFunc->GetNode(), "Test1"); }
void GlobalCallFunc::Test3() const { CallByName(testFunc->GetNode(), "Test2", {"abcd"}); }

}  // namespace tessaly::devtools
