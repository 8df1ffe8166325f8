// What the caBX chunk of a PNG holds: C2PA content credentials, a JUMBF manifest store (a 'jumb'
// superbox whose 'jumd' description box is labelled "c2pa", holding one 'jumb' per manifest,
// the last one active). Of the active manifest its claim's generator is read, and who signed it:
// the organisation (else the common name) of the first certificate of the signature. Every box,
// CBOR item and DER element is bounds-checked against the chunk; nesting is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct CredentialFacts {
    bool manifestStore = false;  // the data is a C2PA manifest store
    std::size_t manifests = 0;
    std::string claimGenerator;  // UTF-8 as stored, at most kMaxCredentialText bytes; or empty
    std::string signer;          // as the certificate spells it, at most as long; or empty
};

constexpr std::size_t kMaxCredentialText = 128;

CredentialFacts ReadCredentialFacts(const std::uint8_t* data, std::size_t size);
