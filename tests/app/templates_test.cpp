// Every shipped template and scene, read with the whole game linked. Reading resolves the classes, fields, links and
// handlers; the bindings and text ids are checked here.
#include <set>

#include "platform/data/assets.h"
#include "platform/scene/template_reader.h"
#include "ui/binders/localization_binders.h"
#include "ui/ui_fixture.h"

namespace tessaly::app {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// An unknown id comes back from GetTextByID as the id in braces, so 987654 counts as missing when
// the text reads "{987654}". Id 0 passes without a lookup.
void VerifyTextId(int id) {
  if (id != 0 && core::LocalizationManager::GetTextByID(id) == fmt::format("{{{}}}", id)) {
    throw Error("There is no text {}", id);
  }
}

// Each cast is tried in turn, since one component may answer to several of these types. The first
// throw ends the checks of that component, so it yields at most one fault.
void Verify(Component& component) {
  if (auto* context = dynamic_cast<ui::DataContext*>(&component)) context->Verify();
  if (auto* binder = dynamic_cast<ui::BinderBase*>(&component)) binder->Verify();
  if (auto* binder = dynamic_cast<ui::LocalizeBinder*>(&component)) VerifyTextId(binder->IDText);
  if (auto* binder = dynamic_cast<ui::TextLocalizationBinder*>(&component)) VerifyTextId(binder->FormatID);
  if (auto* screen = dynamic_cast<ui::UIHostScreen*>(&component); screen && !ui::IsTween(screen->motionShow)) {
    throw Error("A screen must show by a tween");
  }
}

// The catch sits inside the loop so that one bad component does not hide the faults of those after
// it. Search::All also reaches inactive nodes, which TheCheckNoticesSlips relies on.
std::vector<std::string> FaultsOf(const Node& top) {
  std::vector<std::string> faults;
  for (const Ref<Component>& component : top.GetAllInChildren<Component>(Search::All)) {
    try {
      Verify(*component);
    } catch (const std::exception& fault) {
      faults.push_back(component->GetNode().Path() + ": " + fault.what());
    }
  }
  return faults;
}

std::vector<std::string> ShippedFiles() {
  std::vector<std::string> paths;
  for (const std::string folder : {"templates", "scenes"}) {
    for (const std::string& file : Assets::List(folder)) paths.push_back(folder + "/" + file);
  }
  return paths;
}

/// The templates that others build in place. Their handlers and members may belong to the user, so they are checked as
/// a part of it.
std::set<std::string> Fragments() {
  // The leading space keeps out attributes whose names merely end in "template".
  constexpr std::string_view kUse = " template=\"";
  std::set<std::string> fragments;
  for (const std::string& path : ShippedFiles()) {
    const std::string xml = Assets::Read(path).value();
    // Moving past the match before reading the value also makes the next search advance. In `
    // template="Foo"` the value starts 11 characters after the match and runs to the next quote.
    for (size_t at = xml.find(kUse); at != xml.npos; at = xml.find(kUse, at)) {
      at += kUse.size();
      fragments.insert(TemplatePath(xml.substr(at, xml.find('"', at) - at)));
    }
  }
  return fragments;
}

class ShippedTemplates : public test::UiTest {};

TEST_F(ShippedTemplates, LoadAndResolveEveryBindingHandlerAndText) {
  const std::set<std::string> fragments = Fragments();
  // With an empty listing the loop below would check nothing and pass.
  ASSERT_THAT(ShippedFiles(), testing::Contains("templates/UIHost.xml"));
  for (const std::string& path : ShippedFiles()) {
    if (fragments.contains(path)) continue;
    // The inner expectation lists the faults of a template that was read; the outer one turns a
    // failed read into a failure of this path, and the loop goes on.
    EXPECT_NO_THROW(EXPECT_THAT(FaultsOf(*ReadTemplateFile(path)), IsEmpty()) << path) << path;
  }
}

TEST_F(ShippedTemplates, EveryScreenAndDialogHasItsOwn) {
  const std::vector<const Class*> classes = Class::All();
  for (const Class* type : classes) {
    // A class that another class names as its base needs no template of its own, so just the
    // leaves of the hierarchy are looked up.
    const bool isBase = std::ranges::any_of(classes, [&](const Class* other) { return other->Base() == type; });
    if (isBase || type == &ClassOf<ui::UIHostScreen>() || !type->IsA(ClassOf<ui::UIHostBase>())) continue;
    const std::string folder = manager.GetUITemplatePath(type->Name(), type->IsA(ClassOf<ui::UIHostDialog>()));
    const Ref<Node> top = Templates::Find(ui::JoinPath(folder, type->Name()));
    EXPECT_TRUE(top && top->Get<ui::UIHostBase>()) << folder << type->Name();
  }
}

TEST_F(ShippedTemplates, TheCheckNoticesSlips) {
  // Three slips and one correct name: "Titel" has a Label but resolves to nothing, the inactive
  // binder has a good name but no Label, and the last id has no text. The faults must come in tree
  // order.
  const Ref<Node> top = Templates::Define("Slips", R"(<Node><DataContext/><UIPopupDialog/>
    <Node><Label/><TextBinder text="Titel"/></Node>
    <Node active="false"><TextBinder text="Title"/></Node>
    <Node><Label/><LocalizeBinder IDText="987654"/></Node></Node>)");
  EXPECT_THAT(FaultsOf(*top), ElementsAre(HasSubstr("Titel"), HasSubstr("needs a Label"), HasSubstr("987654")));
}

}  // namespace
}  // namespace tessaly::app
