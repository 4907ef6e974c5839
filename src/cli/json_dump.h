// The records of a program as JSON: UTF-8 texts and every named field, for people and scripts.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/io_obj.h"

namespace tabloria::cli {

// Kinds: lessons, classes, students, rooms, teachers, groups, programs, table, options, global.
// Returns false when the kind is unknown.
bool DumpKind(const TIOObj& io, const std::string& kind, nlohmann::json& out);

// Every kind, keyed by kind name.
nlohmann::json DumpAll(const TIOObj& io);

}  // namespace tabloria::cli
