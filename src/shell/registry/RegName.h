#pragma once

#include <QString>

/** What a key or value name may hold. The hive file has no way to escape a line break or another
 *  control character in a name, and a lone UTF-16 surrogate has no UTF-8 spelling; deep or very long
 *  key paths make every later read and write of the whole file slow. */
namespace RegName {

/** Levels below HKEY_CURRENT_USER a key path may have. */
constexpr int MaxKeyDepth = 512;
/** Characters one key name (one component of a path) may have. */
constexpr int MaxKeyNameLength = 255;

/** Why a key or value name cannot be kept, or "" when it can. */
QString problem(const QString& name);
/** Why a key path (names joined by backslashes; empty names are ignored) cannot be kept, or "". */
QString keyPathProblem(const QString& path);

} // namespace RegName
