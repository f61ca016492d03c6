// The fields of a form post.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/http.h"

namespace tessaly {

/// Travels URL-encoded, or as multipart data once it holds a file.
class WebForm {
 public:
  struct Field {
    std::string name;
    std::string value;
    std::string fileName{};  ///< Empty for a text field.
    std::string contentType{};
  };

  /// The form in a request's body, in either encoding. What is malformed is left out.
  static WebForm From(const HttpRequest& request);

  WebForm& Add(std::string name, std::string value);
  WebForm& AddFile(std::string name, std::string bytes, std::string fileName,
                   std::string contentType = "application/octet-stream");

  /// The first value of that name; empty when there is none.
  std::string Get(std::string_view name) const;
  const std::vector<Field>& Fields() const { return fields; }

  /// Sets the request's body and its "Content-Type".
  void WriteTo(HttpRequest& request) const;

 private:
  std::vector<Field> fields;
};

}  // namespace tessaly
