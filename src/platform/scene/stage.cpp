/*
 * Takes components from the start queue through their frame hooks, and destroyed objects through a
 * list to their release. A change of scene is first only requested, then carried out by SwapScene,
 * which reads the new tree before it takes down the old one. Hooks can add or destroy objects
 * while a loop runs, so the loops go by index or check their Refs again.
 */
#include "platform/scene/stage.h"

#include <malloc.h>

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/template_reader.h"

namespace tessaly {
namespace {

/// The C library would keep what the scenes before have freed, and from then on every block as large as a song's sound.
/// Left until the first change of scene, since mapping large blocks one by one slows the start.
void ReturnFreedMemory() {
  // Blocks from 131072 bytes up get a mapping of their own, which free() hands back to the system.
  // Setting the value also stops glibc from raising it by itself.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  malloc_trim(0);
}

}  // namespace

Component& AddComponent(Node& node, const Class& type) {
  std::unique_ptr<Object> object = type.Create();
  // A null result fails the cast too. The object is still owned here, so the throw frees it.
  if (!dynamic_cast<Component*>(object.get())) throw Error("{} is not a component that can be created", type.Name());
  std::unique_ptr<Component> component(static_cast<Component*>(object.release()));
  Component& added = *component;
  node.Add(std::move(component));
  return added;
}

Stage::Stage() : root({}, ""), backstage({}, "") { root.activeInHierarchy = true; }

void Stage::StartNewComponents() {
  // By index, because OnStarted may queue more components; those start in this same pass.
  for (size_t i = 0; i < unstarted.size(); ++i) {
    Component* component = unstarted[i].Get();
    if (!component || !component->running || std::exchange(component->started, true)) continue;
    // Each component joins all three lists; Step later drops it from those whose bit is missing in
    // its `steps`.
    for (Components* list : {&onFixedStep, &onFrame, &onLateFrame}) list->emplace_back(component);
    component->Call(&Component::OnStarted, "OnStarted");
    if (component->running) Guarded("OnAppPause", [&] { component->OnAppPause(false); });
  }
  unstarted.clear();
}

// The step bit is read after the hook, so a running component gets one call before it can be
// dropped. Nothing may append to `list` during the walk.
void Stage::Step(Components& list, uint8_t step, void (Component::*hook)(), const char* name) {
  bool stale = false;
  for (const Ref<Component>& entry : list) {
    Component* component = entry.Get();
    if (component && component->running) component->Call(hook, name);
    stale |= !component || !(component->steps & step);
  }
  if (stale) std::erase_if(list, [step](const Ref<Component>& entry) { return !entry || !(entry->steps & step); });
}

void Stage::DestroyDue() {
  for (size_t i = 0; i < doomed.size(); ++i) {
    if (doomed[i].first && doomed[i].second <= Time::Now()) doomed[i].first->Destroy();
  }
  std::erase_if(doomed, [](const auto& entry) { return !entry.first; });
}

// The pointer leaves its slot before the destructor runs, so growth of the vector cannot disturb
// the object being destroyed.
void Stage::FreeDestroyed() {
  // Oldest first, so that a removed component goes before its node. A destructor may add to the list.
  for (size_t i = 0; i < destroyed.size(); ++i) std::exchange(destroyed[i], nullptr);
  destroyed.clear();
}

void Stage::AppPause(bool paused) {
  for (const Ref<Component>& component : root.GetAllInChildren<Component>()) {
    if (component && component->created) Guarded("OnAppPause", [&] { component->OnAppPause(paused); });
  }
}

void Stage::AppQuit() {
  for (const Ref<Component>& component : root.GetAllInChildren<Component>()) {
    if (component && component->created) component->Call(&Component::OnAppQuit, "OnAppQuit");
  }
}

void Stage::SwapScene() {
  if (!nextScene) return;
  // Counted before the load, so a load that fails is done as well. With `swaps` at 2, Load hands
  // out ticket 3, which is done from here on; a second Load before the swap replaces the name and
  // shares the ticket.
  ++swaps;
  const std::string name = *std::exchange(nextScene, std::nullopt);
  Guarded("loading a scene", [&] { Open(name); });
  ReturnFreedMemory();
}

void Stage::Open(const std::string& name) {
  // Must come first: if reading throws, the old scene has not been touched.
  const Ref<Node> scene = ReadTemplateFile("scenes/" + name + ".xml");
  Unload(false);
  unloading = false;
  sceneName = name;

  const std::vector<Ref<Node>> survivors = root.Children();
  std::vector<Component*> waking;
  for (const Ref<Node>& node : scene->Children()) {
    const auto isTwin = [&](const Ref<Node>& survivor) { return survivor->name == node->name; };
    // A kept node stays out when a survivor has its name, so returning to a scene does not double
    // it; it then goes with `scene`. Hooks wait in `waking` until all the nodes are in place.
    if (!node->kept || std::ranges::none_of(survivors, isTwin)) root.Adopt(node->Detach()).MarkActivity(waking);
  }
  scene->Destroy();
  Node::Notify(waking);
  loaded.Raise(name);
}

void Stage::Unload(bool keptToo) {
  // A hook that runs here may create a node; a few rounds take those too.
  constexpr int kRounds = 3;
  unloading = true;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Ref<Node>> leaving = root.Children();
    std::erase_if(leaving, [&](const Ref<Node>& node) { return node->kept && !keptToo; });
    for (const Ref<Node>& node : leaving) {
      if (node) node->SetActive(false);
    }
    for (const Ref<Node>& node : leaving) {
      if (node) node->Destroy();
    }
  }
}

// Leaves `unloading` set, so Scene::IsUnloading() stays true from here on.
void Stage::Clear() {
  Unload(true);
  backstage.DestroyChildren();
  FreeDestroyed();
}

bool SceneLoad::IsDone() const { return Engine::Use<Stage>().swaps >= ticket; }

SceneLoad Scene::Load(std::string name) {
  Stage& stage = Engine::Use<Stage>();
  stage.nextScene = std::move(name);
  return SceneLoad(stage.swaps + 1);
}

void Scene::LoadNow(const std::string& name) { Engine::Use<Stage>().Open(name); }
const std::string& Scene::Name() { return Engine::Use<Stage>().sceneName; }
bool Scene::IsUnloading() { return !Engine::Exists() || Engine::Use<Stage>().unloading; }
Event<const std::string&>& Scene::Loaded() { return Engine::Use<Stage>().loaded; }
Node& Scene::Root() { return Engine::Use<Stage>().root; }

// Searches breadth first, passing over inactive branches. For "Menu/Title" it looks for a node
// "Menu" and asks that for "Title"; if this fails or is inactive, the search goes on to the next
// "Menu".
Ref<Node> Scene::Find(std::string_view path) {
  std::vector<Node*> queue{&Root()};
  const size_t slash = path.find('/');
  for (size_t next = 0; next < queue.size(); ++next) {
    Node& node = *queue[next];
    if (next > 0 && node.Name() == path.substr(0, slash)) {
      const Ref<Node> found = slash == path.npos ? &node : node.Find(path.substr(slash + 1));
      if (found && found->IsActiveInHierarchy()) return found;
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
      if (node.Child(i).IsActive()) queue.push_back(&node.Child(i));
    }
  }
  return {};
}

}  // namespace tessaly
