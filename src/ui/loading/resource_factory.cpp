#include "ui/loading/resource_factory.h"

#include "platform/base/ordered_map.h"
#include "platform/host/engine.h"

namespace tessaly::ui {
namespace {

struct ResourceCache : System {
  /// Oldest first.
  OrderedMap<std::string, Value> entries;
};

OrderedMap<std::string, Value>& Entries() { return Engine::Use<ResourceCache>().entries; }

/// Carries one load to its end, and then removes its node.
class AsyncResourcesLoader : public Component {
 public:
  Routine LoadAsync(std::string path, ResourceFactory::Reader read, Callback<const Value&> onLoaded) {
    co_await NextFrame();
    GetNode().DestroyLater();
    Value loaded;
    Guarded(path, [&] { loaded = read(path); });
    if (!loaded.IsNone()) ResourceFactory::Cache(path, loaded);
    onLoaded(loaded);
  }

 private:
  void OnCreated() override { GetNode().KeepAcrossScenes(); }
};

REGISTER_CLASS(AsyncResourcesLoader);

}  // namespace

void ResourceFactory::Cache(const std::string& path, Value value, bool forceOverwrite) {
  auto& entries = Entries();
  if (forceOverwrite || !entries.contains(path)) entries[path] = std::move(value);
  if (entries.size() > kMaxCache) entries.erase(std::string(entries.begin()->first));
}

bool ResourceFactory::IsCached(const std::string& path) { return Entries().contains(path); }

Value ResourceFactory::Fetch(const std::string& path, Reader read) {
  if (IsCached(path)) return Entries().at(path);
  const Value loaded = read(path);
  if (!loaded.IsNone()) Cache(path, loaded);
  return loaded;
}

void ResourceFactory::StartLoader(const std::string& path, Reader read, Callback<const Value&> onLoaded) {
  const Ref<AsyncResourcesLoader> loader = Node::Create("AsyncResourceLoader")->Add<AsyncResourcesLoader>();
  loader->StartRoutine(loader->LoadAsync(path, read, std::move(onLoaded)));
}

}  // namespace tessaly::ui
