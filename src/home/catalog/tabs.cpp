/*
 * Registers a catalog tab's types and writes a tab's title to both labels of its button.
 */
#include "home/catalog/tabs.h"

namespace tessaly::home {

REGISTER_CLASS(TabTemplateHandler);
REGISTER_CLASS(TabSongModel);
REGISTER_CLASS(TabSongModule);

void TabTemplateHandler::Reflect(Type<TabTemplateHandler>& type) {
  type.Field("Name", &TabTemplateHandler::Name)
      .Field("NameOff", &TabTemplateHandler::NameOff)
      .Field("toggle", &TabTemplateHandler::toggle);
}

// Every call adds a listener to the toggle, so a title that changes later goes through ChangeName
// alone.
void TabTemplateHandler::SetName(std::string_view title, Callback<bool> onToggled) {
  ChangeName(title);
  toggle->onValueChanged.Add(std::move(onToggled));
}

void TabTemplateHandler::ChangeName(std::string_view title) {
  Name->SetText(title);
  NameOff->SetText(title);
}

void TabSongModel::Reflect(Type<TabSongModel>& type) {
  type.Base<ObservableModel>().Property("Title", &TabSongModel::Title).Property("IDTitle", &TabSongModel::IDTitle);
}

}  // namespace tessaly::home
