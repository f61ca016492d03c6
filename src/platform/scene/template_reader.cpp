/*
 * Builds a tree of sleeping nodes below the backstage from an XML file. TreeBuilder first makes
 * the nodes and components, following used templates, and only notes which element belongs to
 * which component. When the whole tree stands, a FieldWriter fills in each noted component, so
 * links and event calls can name nodes that come later in the file. The shape of a field decides
 * how its text or child elements are read.
 */
#include "platform/scene/template_reader.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/scene/stage.h"
#include "platform/scene/template_source.h"
#include "platform/scene/templates.h"

namespace tessaly {
namespace {

template <class T>
T Parse(std::string_view text) {
  T value{};
  ParseInto(value, text);
  return value;
}

// Removes what it reads. Callers rely on this: whatever is left over is an unknown attribute, a
// field, or something to pass on to a template.
std::optional<std::string> Take(Attributes& attributes, std::string_view name) {
  if (!attributes.contains(name)) return std::nullopt;
  std::string value = std::move(attributes.at(name));
  attributes.erase(name);
  return value;
}

/// The anchors as a rectangle of fractions, from a name or from "minX minY maxX maxY".
Rect ParseAnchors(std::string_view text) {
  static constexpr std::pair<std::string_view, Rect> kAnchors[] = {
      {"center", {{.5f, .5f}, {.5f, .5f}}}, {"fill", {{0, 0}, {1, 1}}},       {"top", {{.5f, 1}, {.5f, 1}}},
      {"bottom", {{.5f, 0}, {.5f, 0}}},     {"left", {{0, .5f}, {0, .5f}}},   {"right", {{1, .5f}, {1, .5f}}},
      {"top-left", {{0, 1}, {0, 1}}},       {"top-right", {{1, 1}, {1, 1}}},  {"bottom-left", {{0, 0}, {0, 0}}},
      {"bottom-right", {{1, 0}, {1, 0}}},   {"fill-top", {{0, 1}, {1, 1}}},   {"fill-bottom", {{0, 0}, {1, 0}}},
      {"fill-left", {{0, 0}, {0, 1}}},      {"fill-right", {{1, 0}, {1, 1}}}, {"fill-x", {{0, .5f}, {1, .5f}}},
      {"fill-y", {{.5f, 0}, {.5f, 1}}},
  };
  for (const auto& [name, anchors] : kAnchors) {
    if (name == text) return anchors;
  }
  // Any other text must hold four numbers: "0 0 1 0.5" gives the minimum (0, 0) and the maximum
  // (1, 0.5), the lower half of the parent.
  const std::vector<float> n = ParseNumbers(text);
  if (n.size() != 4) throw Error("\"{}\" is no anchor", text);
  return {{n[0], n[1]}, {n[2], n[3]}};
}

/// Sets the edges of each stretched axis.
void SetMargins(Placement& place, const Insets& margin) {
  const Vec2 low{margin.left, margin.bottom};
  const Vec2 high{margin.right, margin.top};
  for (const int axis : {0, 1}) {
    // Where both anchors coincide there is nothing to stretch, and the margin of that axis is
    // ignored.
    if (place.anchorMin[axis] == place.anchorMax[axis]) continue;
    // With left 10, right 30 and a pivot of 0.5, the size delta is -40 and the position 10 - 40 *
    // 0.5 = -10.
    place.sizeDelta[axis] = -low[axis] - high[axis];
    place.position[axis] = low[axis] + place.sizeDelta[axis] * place.pivot[axis];
  }
}

// The order matters, whatever the order in the file. An anchor also sets the pivot, so an explicit
// pivot comes after it; the margin needs both, and on stretched axes it replaces position and
// size.
void SetNodeAttributes(Node& node, Attributes attributes) {
  Placement& place = node.place;
  if (const auto text = Take(attributes, "name")) node.SetName(*text);
  if (const auto text = Take(attributes, "active")) node.SetActive(Parse<bool>(*text));
  if (const auto text = Take(attributes, "keep"); text && Parse<bool>(*text)) node.KeepAcrossScenes();
  if (const auto text = Take(attributes, "layer")) node.layer = Parse<int>(*text);
  if (const auto text = Take(attributes, "anchor")) {
    const Rect anchors = ParseAnchors(*text);
    place.anchorMin = anchors.min;
    place.anchorMax = anchors.max;
    // The pivot follows the anchors: "top-left" puts it at (0, 1), "fill" at (0.5, 0.5).
    place.pivot = anchors.Center();
  }
  if (const auto text = Take(attributes, "pivot")) place.pivot = Parse<Vec2>(*text);
  if (const auto text = Take(attributes, "position")) place.position = Parse<Vec2>(*text);
  if (const auto text = Take(attributes, "size")) place.sizeDelta = Parse<Vec2>(*text);
  if (const auto text = Take(attributes, "margin")) SetMargins(place, Insets::FromText(*text));
  if (const auto text = Take(attributes, "scale")) place.scale = Parse<Vec2>(*text);
  if (const auto text = Take(attributes, "rotation")) place.rotation = Parse<float>(*text);
  // Everything known has been taken out by now, so a misspelt name ends up here.
  if (!attributes.empty()) throw Error("A node has no attribute \"{}\"", attributes.begin()->first);
}

/// Sets the fields of one component, once every node and component that they may name exists.
class FieldWriter {
 public:
  FieldWriter(Component& component, const Node& top) : component(component), top(top) {}

  void Write(const Element& element) {
    element.Locate([&] {
      Attributes attributes = element.ReadAttributes();
      // Taken out first, as it is a switch of the component and would otherwise be looked up among
      // the fields.
      if (const auto enabled = Take(attributes, "enabled")) component.SetEnabled(Parse<bool>(*enabled));
      WriteRecord(component, attributes, element);
    });
  }

 private:
  // Searches from the back, so of several fields with the same name the last one listed wins.
  static const Member& FieldOf(Instance record, std::string_view name) {
    const auto& members = record.type->Members();
    const auto field = std::find_if(members.rbegin(), members.rend(),
                                    [&](const Member& member) { return member.IsField() && member.name == name; });
    if (field == members.rend()) throw Error("{} has no field \"{}\"", record.type->Name(), name);
    return *field;
  }

  // Attributes are written before child elements, so a child element that names the same field is
  // applied on top.
  void WriteRecord(Instance record, const Attributes& attributes, const Element& element) {
    for (const auto& [path, text] : attributes) WritePath(record, path, text);
    for (const Element& child : element.Children()) {
      child.Locate([&] {
        const Member& field = FieldOf(record, child.Tag());
        WriteElement(field.Address(record), field.shape(), child.ReadAttributes(), child);
      });
    }
  }

  /// `path` may reach into nested records, as in "shadow.offset".
  void WritePath(Instance record, std::string_view path, std::string_view text) {
    // For "shadow.offset" this finds the field "shadow" and calls itself with "offset" on the
    // record inside; without a dot the text goes straight into the field.
    const size_t dot = path.find('.');
    const Member& field = FieldOf(record, path.substr(0, dot));
    if (dot == path.npos) return WriteText(field.Address(record), field.shape(), text);
    if (!field.shape().record) throw Error("\"{}\" has no fields of its own", field.name);
    WritePath({field.Address(record), field.shape().record()}, path.substr(dot + 1), text);
  }

  // Records take the attributes as their fields, and a nullable first gets a value to write into.
  // Of the rest, a container without a "value" attribute is emptied and filled from the child
  // elements, so an element without children leaves it empty. Anything else is read as text, a
  // missing "value" counting as empty text.
  void WriteElement(void* value, const Shape& shape, Attributes attributes, const Element& element) {
    if (shape.kind == Shape::Kind::Record) return WriteRecord({value, shape.record()}, attributes, element);
    if (shape.kind == Shape::Kind::Nullable) {
      return WriteElement(shape.add(value, nullptr), shape.element(), std::move(attributes), element);
    }
    if (attributes.contains("value") || !shape.add) return WriteText(value, shape, attributes["value"]);
    shape.clear(value);
    for (const Element& item : element.Children()) item.Locate([&] { AddItem(value, shape, item); });
  }

  void AddItem(void* container, const Shape& shape, const Element& item) {
    Attributes attributes = item.ReadAttributes();
    std::shared_ptr<void> key;
    // The key must be complete before the item is added under it. Taking "key" out also keeps it
    // from being written as a field of the item.
    if (shape.key) WriteText((key = shape.key().make()).get(), shape.key(), Take(attributes, "key").value_or(""));
    WriteElement(shape.add(container, key.get()), shape.element(), std::move(attributes), item);
  }

  void WriteText(void* value, const Shape& shape, std::string_view text) {
    // A shape with its own parser goes first; the kinds below are handled only when there is none.
    if (shape.parse) return shape.parse(value, text);
    switch (shape.kind) {
      case Shape::Kind::Link:
        return Link(value, shape, text);
      case Shape::Kind::Event:
        // Calls are added to the wires already there, unlike a list, which is cleared. "Open;
        // Close" makes two wires.
        for (const std::string& call : Split(text, ';')) shape.wiring(value).wires.push_back(Wire(Trim(call)));
        return;
      case Shape::Kind::Nullable:
        return WriteText(shape.add(value, nullptr), shape.element(), text);
      case Shape::Kind::List:
        shape.clear(value);
        // One comma anywhere makes commas the only separators: "a b, c" gives "a b" and "c", while
        // "a b c" gives three items.
        for (const std::string& item : Contains(text, ",") ? Split(text, ',') : Words(text)) {
          WriteText(shape.add(value, nullptr), shape.element(), Trim(item));
        }
        return;
      default:
        throw Error("A {} is written as a child element, not as \"{}\"", shape.Name(), text);
    }
  }

  Node& FindNode(std::string_view link) const {
    if (link == ".") return component.GetNode();
    if (link.starts_with('@')) {
      if (const Ref<Node> original = Templates::Find(link.substr(1))) return *original;
      throw Error("There is no template \"{}\"", link.substr(1));
    }
    if (!link.starts_with('#')) throw Error("\"{}\" is no link: write #Node, @Template or a dot", link);
    // Climbs from the component's node towards `top`, trying what lies below each scope and then
    // the scope itself. The nearest match wins, so a template used twice finds its own nodes and
    // not those of its sibling.
    for (Node* scope = &component.GetNode(); scope && scope->IsInside(top); scope = scope->Parent()) {
      if (const Ref<Node> found = scope->Find(link.substr(1))) return *found;
      if (scope->Name() == link.substr(1)) return *scope;
    }
    throw Error("There is no node \"{}\"", link.substr(1));
  }

  // The node itself is offered first, then its components in order; shape.link() tells whether the
  // target fits, and the first that does is kept. On a node with two fitting components the
  // earlier one is linked.
  void Link(void* value, const Shape& shape, std::string_view link) const {
    Node& node = FindNode(link);
    if (shape.link(value, &node)) return;
    for (const auto& candidate : node.Components()) {
      if (shape.link(value, candidate.get())) return;
    }
    throw Error("\"{}\" has nothing that fits a {}", link, shape.Name());
  }

  /// "Method", "Method(argument)", or either behind "#Node.". Without a node, the nearest one upwards serves.
  EventWiring::Wire Wire(std::string_view call) const {
    // For "#Door.Open(3)" the bracket is at 10 and the dot at 5, which leaves the node "#Door",
    // the method "Open" and an argument of 13 - 10 - 2 = 1 character, "3". The last dot counts, so
    // the node's part may hold dots of its own.
    const size_t bracket = call.find('(');
    std::string_view name = call.substr(0, bracket);
    const size_t dot = name.starts_with('#') ? name.rfind('.') : name.npos;
    Node* node = dot == name.npos ? &component.GetNode() : &FindNode(name.substr(0, dot));
    if (dot != name.npos) name.remove_prefix(dot + 1);

    // A named node is the only one tried; otherwise the search climbs through the parents.
    for (; node; node = dot == name.npos ? node->Parent() : nullptr) {
      for (const auto& target : node->Components()) {
        const Method* method = Class::Of(*target).FindMethod(name);
        if (!method) continue;
        if (bracket == call.npos) return {target.get(), method, std::nullopt};
        // The first component that has the method decides. If the argument does not fit it, the
        // call fails and no further component is tried.
        if (method->parameters.size() != 1 || !call.ends_with(')')) throw Error("\"{}\" does not fit the method", call);
        const std::string_view argument = call.substr(bracket + 1, call.size() - bracket - 2);
        return {target.get(), method, method->parameters[0]->FromText(argument)};
      }
    }
    throw Error("No component has a method for \"{}\"", call);
  }

  Component& component;
  const Node& top;
};

/// Marks a file as being read, to refuse a template that uses or links to itself.
class Nesting {
 public:
  explicit Nesting(const XmlFile& file) {
    // Files are told apart by address. The throw comes before the push, so a refused file leaves
    // the list as it was.
    if (std::ranges::count(open, &file)) throw Error("{} needs itself", file.path);
    open.push_back(&file);
  }
  ~Nesting() { open.pop_back(); }

 private:
  // Shared by all builders, so a template read while another is still being built is checked
  // against that one too.
  static inline std::vector<const XmlFile*> open;
};

/// Makes the nodes and components of a file, and notes which elements give each component its fields.
class TreeBuilder {
 public:
  Ref<Node> Build(const XmlFile& file) {
    const Ref<Node> top = Node::Create("", &Engine::Use<Stage>().Backstage());
    try {
      Include(*top, file, {});
      // Include has dropped its own mark by now and would have refused a file already marked.
      // Marking it again covers the links that are followed while fields are written.
      const Nesting nesting(file);
      // Runs in the order of noting: a template's own elements come before those of the <Use>
      // around it, so the user's values are written last and win.
      for (const auto& [component, element] : fields) FieldWriter(*component, *top).Write(element);
    } catch (...) {
      // The tree already hangs below the backstage and would stay there if it were not destroyed.
      top->Destroy();
      throw;
    }
    return top;
  }

 private:
  /// Builds the top element of `file` on `node`. Of the `given` attributes, those that are not its parameters
  /// override its own.
  void Include(Node& node, const XmlFile& file, Attributes given) {
    const Nesting nesting(file);
    const auto parameters = std::make_shared<Attributes>();
    const Element element{&file, file.document.document_element(), parameters};
    for (const pugi::xml_node parameter : element.xml.children("Param")) {
      const std::string name = parameter.attribute("name").value();
      // Taken out of `given`, so that a parameter is not applied to the node as an attribute as
      // well.
      const std::optional<std::string> value = Take(given, name);
      // A default may use the parameters declared above it, since `element` shares the map that
      // this loop fills.
      std::string text =
          value ? *value : element.Locate([&] { return element.Expand(parameter.attribute("default").value()); });
      (*parameters)[name] = std::move(text);
    }
    // Only a default: "templates/Button.xml" gives "Button", and a "name" attribute replaces it in
    // Fill.
    node.SetName(std::filesystem::path(file.path).stem());
    Fill(node, element, given);
  }

  // For a <Use>, the attributes left after "template" go on to Include, through as many levels as
  // templates use one another. The element's own contents are added last, so that an <In> finds
  // the nodes the template has made.
  void Fill(Node& node, const Element& element, const Attributes& overrides) {
    Attributes attributes = element.Locate([&] { return element.ReadAttributes(); });
    for (const auto& [name, value] : overrides) attributes[name] = value;
    element.Locate([&] {
      if (element.Tag() != "Use") return SetNodeAttributes(node, attributes);
      const XmlFile& used = XmlFile::Load(TemplatePath(Take(attributes, "template").value_or("")));
      Include(node, used, attributes);
    });
    AddContents(node, element);
  }

  void AddContents(Node& node, const Element& element) {
    // In a <Use> or <In>, naming a component that the node already had sets more of its fields.
    const size_t inherited = node.Components().size();
    for (const Element& child : element.Children()) {
      if (child.Tag() == "Node" || child.Tag() == "Use") {
        Fill(*Node::Create("", &node), child, {});
      } else if (child.Tag() == "In") {
        child.Locate([&] { Amend(node, child); });
      } else if (child.Tag() != "Param") {
        // The element is stored with its shared parameters, which keeps them alive and lets
        // "$name" be expanded later with the values of the right template.
        fields.emplace_back(child.Locate([&] { return &ComponentFor(node, child.Tag(), inherited); }), child);
      }
    }
  }

  // Changes only the attributes that are given, then adds contents; the components the node has by
  // now count as inherited.
  void Amend(Node& parent, const Element& element) {
    Attributes attributes = element.ReadAttributes();
    const std::string name = Take(attributes, "node").value_or("");
    const Ref<Node> node = parent.Find(name);
    if (!node) throw Error("There is no node \"{}\"", name);
    SetNodeAttributes(*node, attributes);
    AddContents(*node, element);
  }

  static Component& ComponentFor(Node& node, std::string_view name, size_t inherited) {
    const Class* type = Class::Find(name);
    if (!type) throw Error("There is no class \"{}\"", name);
    // The class must match exactly; a component of a derived class is not taken for its base.
    for (const auto& component : node.Components().first(inherited)) {
      if (&Class::Of(*component) == type) return *component;
    }
    return AddComponent(node, *type);
  }

  std::vector<std::pair<Component*, Element>> fields;
};

}  // namespace

Ref<Node> ReadTemplateFile(const std::string& path) { return TreeBuilder().Build(XmlFile::Load(path)); }

Ref<Node> ReadTemplateText(const std::string& path, const std::string& xml) {
  return TreeBuilder().Build(XmlFile::Define(path, xml));
}

}  // namespace tessaly
