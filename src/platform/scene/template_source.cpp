/*
 * Keeps the parsed XML files and turns their elements into attributes ready for use. Files are
 * read once and stored by path, and the theme is one of them, split into named values and styles.
 * Reading an element applies its styles first, then its own attributes, with "$name" replaced by a
 * template parameter or else a theme value.
 */
#include "platform/scene/template_source.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/host/engine.h"
#include "platform/scene/templates.h"

namespace tessaly {
namespace {

struct XmlFiles : System {
  // Held by pointer, so that references handed out stay good while the map grows.
  std::map<std::string, std::unique_ptr<XmlFile>> byPath;
};

struct ThemeFile : System {
  ThemeFile() : file(XmlFile::Load("theme.xml")) {
    for (const pugi::xml_node entry : file.document.document_element().children()) {
      const std::string name = entry.attribute("name").value();
      // emplace() refuses a name it already holds, which is how a duplicate shows. Styles and
      // values are kept apart, so one of each may share a name.
      const bool fresh = std::string_view(entry.name()) == "Style"
                             ? styles.emplace(name, entry).second
                             : values.emplace(name, entry.attribute("value").value()).second;
      if (!fresh) throw TemplateError("{}: \"{}\" is defined twice", file.PlaceOf(entry.offset_debug()), name);
    }
  }

  const XmlFile& file;
  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, pugi::xml_node> styles;
};

void AddStyle(const std::string& name, Attributes& attributes) {
  const ThemeFile& theme = Engine::Use<ThemeFile>();
  const auto style = theme.styles.find(name);
  if (style == theme.styles.end()) throw Error("The theme has no style \"{}\"", name);
  // With no parameters, "$name" in a style can only mean a theme value. A style may name further
  // styles, which ReadAttributes applies before it.
  for (auto& [key, value] : Element{&theme.file, style->second, nullptr}.ReadAttributes()) {
    // The style's own name must not become the name of the node that uses it.
    if (key != "name") attributes[key] = std::move(value);
  }
}

// The cast is needed because isalnum() is undefined for negative values, which a plain char can
// have in UTF-8 text.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

const std::string& Theme::Text(std::string_view name) {
  const auto& values = Engine::Use<ThemeFile>().values;
  const auto value = values.find(name);
  if (value == values.end()) throw Error("${} is neither a parameter nor a value of the theme", name);
  return value->second;
}

Color Theme::GetColor(std::string_view name) { return ShapeOf<Color>().FromText(Text(name)).As<Color>(); }

const XmlFile& XmlFile::Load(const std::string& path) {
  const auto& byPath = Engine::Use<XmlFiles>().byPath;
  if (const auto known = byPath.find(path); known != byPath.end()) return *known->second;
  std::optional<std::string> text = Assets::Read(path);
  if (!text) throw Error("There is no file {}", path);
  return Define(path, std::move(*text));
}

const XmlFile& XmlFile::Define(const std::string& path, std::string text) {
  auto file = std::make_unique<XmlFile>();
  file->path = path;
  file->text = std::move(text);
  const pugi::xml_parse_result result = file->document.load_buffer(file->text.data(), file->text.size());
  if (!result) throw TemplateError("{}: {}", file->PlaceOf(result.offset), result.description());
  // Reached only after a successful parse, so broken text leaves the former file in place.
  // Replacing a file destroys it: no Element or reference to it may still be in use.
  return *(Engine::Use<XmlFiles>().byPath[path] = std::move(file));
}

std::string XmlFile::PlaceOf(ptrdiff_t offset) const {
  return fmt::format("{}:{}", path, 1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n'));
}

std::vector<Element> Element::Children() const {
  std::vector<Element> children;
  for (const pugi::xml_node child : xml.children()) {
    const Element element{file, child, parameters};
    const pugi::xml_attribute condition = child.attribute("if");
    const std::string value = condition ? element.Locate([&] { return element.Expand(condition.value()); }) : "true";
    // Text and comments are passed over, as are elements whose "if" expands to nothing or to
    // "false". Any other value, even "0", keeps the element.
    if (child.type() == pugi::node_element && !value.empty() && value != "false") children.push_back(element);
  }
  return children;
}

Attributes Element::ReadAttributes() const {
  Attributes attributes;
  // Later styles override earlier ones, and the element's own attributes below override them all.
  for (const std::string& style : Words(Expand(xml.attribute("style").value()))) AddStyle(style, attributes);
  for (const pugi::xml_attribute attribute : xml.attributes()) {
    const std::string_view name = attribute.name();
    if (name == "style" || name == "if") continue;
    std::string value = Expand(attribute.value());
    // An attribute that only becomes empty through expansion is left out, so a style's value or
    // the default stands. One written as "" is kept and does override.
    if (!value.empty() || *attribute.value() == '\0') attributes[attribute.name()] = std::move(value);
  }
  return attributes;
}

// With w set to 40, "${w}px $$5" becomes "40px $5". Braces end a name where a letter, digit or
// underscore follows. Inserted values are not expanded again.
std::string Element::Expand(std::string_view text) const {
  std::string expanded;
  for (size_t dollar; (dollar = text.find('$')) != text.npos;) {
    expanded += text.substr(0, dollar);
    text.remove_prefix(dollar + 1);
    if (text.starts_with('$')) {
      expanded += '$';
      text.remove_prefix(1);
      continue;
    }
    const bool braced = text.starts_with('{');
    text.remove_prefix(braced);
    const std::string_view name(text.begin(), std::ranges::find_if_not(text, IsNameCharacter));
    text.remove_prefix(name.size());
    text.remove_prefix(braced && text.starts_with('}'));
    expanded += parameters && parameters->contains(name) ? parameters->at(name) : Theme::Text(name);
  }
  return expanded += text;
}

}  // namespace tessaly
