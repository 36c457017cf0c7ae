// Officers' passwords are kept only as one-way salted hashes (yescrypt, a
// fresh random salt for every hash), in the text form the system's password
// library uses: "$y$<cost>$<salt>$<hash>", no commas, always starting '$'.
// Neither function prints or logs anything it is given or makes.
#pragma once

#include <string>
#include <string_view>

// Hashes typed into hash. False, hash untouched, when the text holds a NUL
// byte, is unreasonably long, or the library can't make a salt or a hash.
bool HashPassword(std::string_view typed, std::string& hash);

// Whether typed is the password that stored was made from. Only yescrypt
// hashes at the cost we make them, or a cheaper one, are tried: a dearer cost
// or another scheme in a hand-edited file could make the logon take minutes or
// hours, so such a field never matches.
bool VerifyPassword(std::string_view typed, std::string_view stored);

// Whether two texts are the same, taking as long for a near miss as for a
// wild guess. Used for passwords still stored as typed.
bool SameSecret(std::string_view a, std::string_view b);
