// The name of who holds an X.509 certificate (DER), as much as telling a person who signed
// something needs: its subject's organisation, else its common name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the certificate cannot be read or names neither; at most `cap` bytes.
std::string CertificateSubjectName(const std::uint8_t* der, std::size_t size, std::size_t cap);
