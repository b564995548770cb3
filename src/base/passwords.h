#pragma once

#include <QString>

namespace meridex::Passwords {

// A salted hash of plain (Argon2id, libsodium's encoded form with its own parameters), the
// only form in which a password is stored. Returns an empty string only when hashing fails
// (out of memory); never store that.
QString hash(const QString &plain);

// Whether the typed password matches the stored one, exactly (letter case counts). A stored
// password that is empty or NULL (a reset password) matches only an empty entry; a stored text
// that is not a hash matches nothing.
bool verify(const QString &plain, const QString &stored);

} // namespace meridex::Passwords
