// Steps that several sample screens take: waiting for a server, and filling a list.
/// Lets a routine await an operation of the SDK. Its callbacks are safe to call after the routine has gone.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/records.h"
#include "content_sdk/sdk_response.h"
#include "platform/canvas/layout/layout.h"
#include "platform/scene/templates.h"
#include "platform/time/routine.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

template <class T>
class SdkCall {
 public:
  ErrorCallback OnError() const { return error.Receiver(); }
  SuccessCallback<T> OnSuccess() const { return data.Receiver(); }

  bool IsDone() const { return Succeeded() || error.IsDone(); }
  bool Succeeded() const { return data.IsDone(); }
  const T& Data() const { return *data; }
  const std::string& ErrorText() const { return *error; }

 private:
  Answer<T> data;
  Answer<std::string> error;
};

SdkCall<SingleSongResponse> RequestSong(const std::string& songId);
/// A GET that gives up in time, since the loading overlay may be waiting for it.
WebRequest RequestDocument(const std::string& address);
/// The CSV export of a shared spreadsheet.
WebRequest RequestSheet(const std::string& document);

/// Has a list measured anew after the delay.
Routine cDelayRefreshUI(Ref<SizeFitter> fitter, float delay);

/// A shown copy of the template under `parent`, which also joins `rows`.
template <class Row, class Rows>
Ref<Row> AddRow(const Ref<Row>& original, const Ref<Node>& parent, Rows& rows) {
  const Ref<Row> row = Clone(original, parent);
  rows.push_back(row);
  row->GetNode().SetActive(true);
  return row;
}

template <class Row>
void DestroyRows(std::vector<Ref<Row>>& rows) {
  for (const Ref<Row>& row : std::exchange(rows, {})) {
    if (row) row->GetNode().Destroy();
  }
}

}  // namespace tessaly::content_sdk::sample
