// Each of the servers adds its routes here. docs/servers.md lists them with their requests and replies.
#pragma once

#include "backend/kit/router.h"
#include "backend/server_state.h"

namespace tessaly::backend {

void AddContentService(Router& router, ServerState& state);
void AddFiles(Router& router, ServerState& state);
void AddSheets(Router& router, ServerState& state);

void AddAccounts(Router& router, ServerState& state);
void AddIdentity(Router& router, ServerState& state);
void AddSocialGraph(Router& router, ServerState& state);
void AddCloudFunctions(Router& router, ServerState& state);
void AddSharing(Router& router, ServerState& state);

void AddTelemetry(Router& router, ServerState& state);
void AddPlaces(Router& router, ServerState& state);

}  // namespace tessaly::backend
