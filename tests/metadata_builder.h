// Builds the data of metadata chunks for tests: Exif (a TIFF header and its directories, as an
// eXIf chunk holds it), JUMBF boxes as a caBX chunk holds C2PA content credentials, and the few
// CBOR items they are made of.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ExifFields {
    bool littleEndian = false;
    std::string make, model, dateTime, dateTimeOriginal, artist;
    bool gps = false;  // a GPS directory with latitude and longitude
};

std::string ExifData(const ExifFields& fields);

// A JUMBF box; a superbox of a description labelled `label` (with the C2PA UUID `uuidTag`, four
// letters such as "c2pa", "c2ma", "c2cl") and `children`.
std::string Box(const std::string& type, const std::string& contents);
std::string Superbox(const std::string& uuidTag, const std::string& label,
                     const std::vector<std::string>& children);

// A manifest store of one manifest holding a claim and a signature (CBOR, either may be empty).
std::string ManifestStore(const std::string& claim, const std::string& signature);

namespace cbor_out {
std::string Text(const std::string& text);
std::string Bytes(const std::string& bytes);
std::string Map(std::size_t entries);  // the head; the entries follow
std::string Array(std::size_t items);
std::string Uint(std::uint64_t value);
}  // namespace cbor_out

// A DER certificate just deep enough to name its subject: organisation `o` and common name `cn`
// (either may be empty).
std::string Certificate(const std::string& o, const std::string& cn);

// A generator's file as a trial of sharing meets it: the chunks that draw the image, the given
// tEXt texts, Exif with a camera, an artist and a GPS position, a time, unsigned content
// credentials and a private chunk.
std::string SharingTrialFile(const std::vector<std::pair<std::string, std::string>>& texts);
