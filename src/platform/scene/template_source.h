// The text side of templates: parsed files, styles, and `$name` values. Private to the template reader.
#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/ordered_map.h"

namespace tessaly {

/// A fault that already names its file and line.
class TemplateError : public Error {
 public:
  using Error::Error;
};

struct XmlFile {
  /// Parsed once for the run. Throws when missing or malformed.
  static const XmlFile& Load(const std::string& path);
  static const XmlFile& Define(const std::string& path, std::string text);

  std::string PlaceOf(ptrdiff_t offset) const;

  std::string path;
  std::string text;
  pugi::xml_document document;
};

using Attributes = OrderedMap<std::string, std::string>;

/// An element, with the parameters of the template that it stands in.
struct Element {
  std::string_view Tag() const { return xml.name(); }
  /// Those whose `if` holds.
  std::vector<Element> Children() const;
  /// With styles and `$name` values filled in. An attribute that is only an empty parameter is left out.
  Attributes ReadAttributes() const;
  /// Replaces `$name` and `${name}`; `$$` is a dollar sign.
  std::string Expand(std::string_view text) const;

  /// Runs `step`, adding this element's file and line to what it throws.
  template <class Step>
  auto Locate(Step&& step) const {
    try {
      return step();
    } catch (const TemplateError&) {
      throw;
    } catch (const std::exception& error) {
      throw TemplateError("{}: {}", file->PlaceOf(xml.offset_debug()), error.what());
    }
  }

  const XmlFile* file;
  pugi::xml_node xml;
  std::shared_ptr<const Attributes> parameters;
};

}  // namespace tessaly
