// The base of the framework's components that exist once and outlive scenes.
#pragma once

#include "platform/scene/scene.h"
#include "platform/scene/templates.h"

namespace tessaly::ui {

enum class StartupType { NORMAL, TEMPLATE };

/// How the instance is made when the scene has none. A class states it as its own `kStartup`.
struct StartupAttribute {
  StartupType Type = StartupType::NORMAL;
  /// The registered class of the component under whose node it goes; empty for the top of the scene.
  std::string_view ParentType = "";
  /// The folder of the template, which is named after the class.
  std::string_view TemplateURL = "";
};

/// `folder` and `name` with one slash between them.
std::string JoinPath(std::string_view folder, std::string_view name);
/// Empty, after an error line, when the template is missing.
Ref<Node> CreateSingletonNode(const StartupAttribute& startup, const std::string& name);
void PlaceSingletonNode(const StartupAttribute& startup, Node& node);

template <class T>
class SingletonBehaviour : public Component {
 public:
  static constexpr StartupAttribute kStartup{};

  /// Found in the scene or made on first use; empty only when the template is missing.
  static Ref<T> Instance() {
    if (instance || (instance = Scene::FindComponent<T>())) return instance;
    if (const Ref<Node> node = CreateSingletonNode(T::kStartup, TypeName(typeid(T)))) {
      instance = node->GetOrAdd<T>();
      PlaceSingletonNode(T::kStartup, *node);
    }
    return instance;
  }

  static bool IsInstance() { return bool(instance); }

 protected:
  /// Also runs for a second copy, which then goes at the end of the frame.
  virtual void Init() {}

  void OnCreated() override {
    Instance().Get() == this ? GetNode().KeepAcrossScenes() : GetNode().DestroyLater();
    Init();
  }

 private:
  static inline Ref<T> instance;
};

}  // namespace tessaly::ui
