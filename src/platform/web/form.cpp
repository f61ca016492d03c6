/*
 * Converts a list of form fields to a request body and back. WriteTo picks the encoding by whether
 * a field has a file name, and names it in "Content-Type"; From reads that header to choose the
 * matching decoder. The multipart reader relies on the layout that the writer produces:
 * percent-encoded names in quotes, a blank line, then the raw value.
 */
#include "platform/web/form.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/web/url.h"

namespace tessaly {
namespace {

constexpr std::string_view kMultipart = "multipart/form-data";

/// The text after `open`, up to `close` or the end; empty without an `open`.
std::string_view Between(std::string_view text, std::string_view open, std::string_view close) {
  const std::size_t start = text.find(open);
  if (start == text.npos) return {};
  text.remove_prefix(start + open.size());
  // Without a `close`, find gives npos and substr takes all the rest.
  return text.substr(0, text.find(close));
}

// Values go into the body unescaped, so a boundary inside one would end it early. The first try is
// "form-boundary-00000000", and the number rises until no value contains it.
std::string UnusedBoundary(const std::vector<WebForm::Field>& fields) {
  for (int attempt = 0;; ++attempt) {
    std::string boundary = fmt::format("form-boundary-{:08x}", attempt);
    const auto holdsIt = [&](const WebForm::Field& field) { return field.value.find(boundary) != boundary.npos; };
    if (std::ranges::none_of(fields, holdsIt)) return boundary;
  }
}

std::vector<WebForm::Field> ReadMultipart(std::string_view body, std::string_view boundary) {
  // The line break before a divider belongs to the divider, not to the value. The first divider
  // may open the body without one, hence the search without those two characters.
  const std::string divider = fmt::format("\r\n--{}", boundary);
  std::vector<WebForm::Field> fields;
  std::size_t start = body.find(divider.substr(2));
  while (start != body.npos) {
    // Searching one character further on keeps this from finding the divider at `start` again.
    const std::size_t end = body.find(divider, start + 1);
    const std::size_t blankLine = body.find("\r\n\r\n", start);
    // The closing divider has none after it, which ends the loop. A part without a blank line
    // finds one beyond its own end, or none, and stops the reading there; the fields read so far
    // are kept. An empty value has blankLine + 4 equal to `end` and passes.
    if (end == body.npos || blankLine == body.npos || blankLine + 4 > end) break;
    const std::string_view head = body.substr(start, blankLine - start);
    // The space before "name" matters: without it the search would also match inside "filename".
    fields.push_back(
        {PercentDecode(Between(head, " name=\"", "\"")), std::string(body.substr(blankLine + 4, end - blankLine - 4)),
         PercentDecode(Between(head, " filename=\"", "\"")), std::string(Between(head, "Content-Type: ", "\r\n"))});
    start = end;
  }
  return fields;
}

}  // namespace

WebForm WebForm::From(const HttpRequest& request) {
  WebForm form;
  const std::string type = request.headers.Get("Content-Type");
  if (type.starts_with(kMultipart)) {
    std::string boundary(Between(type, "boundary=", ";"));
    // The boundary may be quoted in the header, but its quotes do not appear in the body.
    std::erase(boundary, '"');
    form.fields = ReadMultipart(request.body, boundary);
  } else {
    for (auto& [name, value] : DecodeQuery(request.body)) form.Add(std::move(name), std::move(value));
  }
  return form;
}

WebForm& WebForm::Add(std::string name, std::string value) {
  fields.push_back({std::move(name), std::move(value)});
  return *this;
}

WebForm& WebForm::AddFile(std::string name, std::string bytes, std::string fileName, std::string contentType) {
  fields.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)});
  return *this;
}

std::string WebForm::Get(std::string_view name) const {
  const auto field = std::ranges::find(fields, name, &Field::name);
  return field == fields.end() ? std::string() : field->value;
}

void WebForm::WriteTo(HttpRequest& request) const {
  // The file name alone decides, so a form without fields also goes out URL-encoded.
  if (std::ranges::all_of(fields, &std::string::empty, &Field::fileName)) {
    QueryPairs pairs;
    for (const Field& field : fields) pairs.emplace_back(field.name, field.value);
    request.headers.Set("Content-Type", "application/x-www-form-urlencoded");
    request.body = EncodeQuery(pairs);
    return;
  }
  const std::string boundary = UnusedBoundary(fields);
  request.headers.Set("Content-Type", fmt::format("{}; boundary={}", kMultipart, boundary));
  std::string& body = request.body;
  body.clear();
  for (const Field& field : fields) {
    body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, PercentEncode(field.name));
    if (!field.fileName.empty()) {
      body += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", PercentEncode(field.fileName), field.contentType);
    }
    // This last line break is the one that ReadMultipart counts as part of the next divider.
    body += "\r\n\r\n" + field.value + "\r\n";
  }
  body += fmt::format("--{}--\r\n", boundary);
}

}  // namespace tessaly
