#pragma once

struct sqlite3;

namespace dalvira {

// The SQL name of the kuruş function below; the ledger's readers build their sums on it.
inline constexpr const char *kKurusFunction = "kurus";

// Registers on one SQLite connection:
//   kurus(x)   x taken to whole kuruş by Money::fromDouble's rule (halves to even on the
//              shortest decimal form), as an INTEGER; NULL stays NULL.
// SQLite's own ROUND() rounds halves away from zero on the binary value (1.015 -> 1.01,
// 0.125 -> 0.13), which is not the program's rounding. Returns false when SQLite refused it.
bool registerMoneyFunctions(sqlite3 *db);

} // namespace dalvira
