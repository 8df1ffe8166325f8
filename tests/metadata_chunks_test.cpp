// The metadata chunks a person should know of before sharing an image: what an eXIf chunk
// tells (camera, date, artist, GPS), a tIME chunk's time, who signed a caBX chunk's content
// credentials, chunks of unknown type, and the one-line list of everything besides the ten texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metadata_builder.h"
#include "png/content_credentials.h"
#include "png/exif_facts.h"
#include "png/metadata_chunks.h"
#include "png_builder.h"
#include "reasons/metadata_text.h"
#include "texts/other_contents.h"

namespace {

using namespace std::string_literals;

// Only borrows the string's bytes, so the string has to outlive whatever reads through the
// pointer. A temporary lasts until the end of the full expression, which is enough for a single
// call.
const std::uint8_t* Data(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

ExifFacts Exif(const std::string& data) {
    return ReadExifFacts(Data(data), data.size());
}

CredentialFacts Credentials(const std::string& data) {
    return ReadCredentialFacts(Data(data), data.size());
}

// The first case gives both dates, 01:03 for the change and 01:02 for the taking, and expects the
// latter; the third shows the date of change used when the other is missing. The last has an IFD0
// without entries, which still counts as readable.
TEST(ExifFactsTest, readsCameraDateArtistAndGpsInEitherByteOrder) {
    const struct {
        const char* name;
        ExifFields fields;
        std::string camera, date, artist;
        bool gps;
    } cases[] = {
        {"big-endian, all",
         {false, "Canon", "Canon EOS R5", "2024:01:03 00:00:00", "2024:01:02 10:00:00", "Jane Doe",
          true},
         "Canon EOS R5",
         "2024:01:02 10:00:00",
         "Jane Doe",
         true},
        {"little-endian, all",
         {true, "NIKON", "Z 6", "", "2023:05:06 07:08:09", "", true},
         "Z 6",
         "2023:05:06 07:08:09",
         "",
         true},
        {"when taken is missing, when changed",
         {false, "", "", "2022:01:01 01:01:01", "", "", false},
         "",
         "2022:01:01 01:01:01",
         "",
         false},
        {"nothing to tell", {true, "", "", "", "", "", false}, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExifFacts facts = Exif(ExifData(c.fields));
        EXPECT_TRUE(facts.readable);
        EXPECT_EQ(facts.model, c.camera);
        EXPECT_EQ(facts.date, c.date);
        EXPECT_EQ(facts.artist, c.artist);
        EXPECT_EQ(facts.gps, c.gps);
    }
}

// Every cut of a valid block and a few bad offsets: nothing is read from outside the data.
TEST(ExifFactsTest, damagedDataIsReadOnlyAsFarAsItLiesInside) {
    const std::string whole = ExifData(
        {false, "Make", "A long model name", "", "2024:01:02 10:00:00", "An artist", true});
    // Each length short of the whole is tried. The TIFF header takes 8 bytes and the entry count
    // of IFD0 another 2, so below 10 there is no directory to read. Longer cuts may be readable in
    // part, and for them the test only asks that reading stays inside.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::string cut = whole.substr(0, size);
        const ExifFacts facts = Exif(cut);  // ASan sees any read past the copy
        if (size < 10) {
            EXPECT_FALSE(facts.readable) << size;
        }
    }
    // Each of these three blocks has a single fault. The last two are ten bytes long, with an
    // empty directory at 8, so neither length nor offset can be the reason they are refused.
    EXPECT_FALSE(Exif("MM\0\x2A\xFF\xFF\xFF\xF0"s).readable);  // IFD0 past the end
    EXPECT_FALSE(Exif("XX\0\x2A\0\0\0\x08\0\0"s).readable);    // no byte order
    EXPECT_FALSE(Exif("MM\0\x2B\0\0\0\x08\0\0"s).readable);    // not TIFF's 42
    // An ASCII entry whose text lies past the end: the entry is passed over.
    const std::string far = "MM\0\x2A\0\0\0\x08\0\x01\x01\x0F\0\x02\0\0\0\x20\x7F\xFF\xFF\xF0"s;
    // The four zeros end the directory, making it complete: 8 + 2 + 12 + 4 = 26 bytes. The text's
    // offset 7FFFFFF0 plus its 32 bytes is 80000010, more than a signed 32-bit number holds, so a
    // bounds check must not add them in that type.
    const ExifFacts facts = Exif(far + "\0\0\0\0"s);
    EXPECT_TRUE(facts.readable);
    EXPECT_EQ(facts.make, "");
}

// The protected header goes in as a byte string holding encoded CBOR, not as a map, so a reader
// has to decode twice to reach the certificate. The signature is just the bytes "sig": the signer
// these tests expect comes from the certificate, not from a verified signature.
std::string Signature(const std::string& certificate) {
    using namespace cbor_out;
    // COSE_Sign1: [protected {33: [certificate]}, {}, null, signature]
    const std::string header = Map(1) + Uint(33) + Array(1) + Bytes(certificate);
    return "\xD2"s + Array(4) + Bytes(header) + Map(0) + "\xF6"s + Bytes("sig");
}

TEST(CredentialFactsTest, readsTheClaimGeneratorAndWhoSignedTheActiveManifest) {
    using namespace cbor_out;
    // The other pair comes first, so the reader has to step over an entry it does not want before
    // it finds the generator.
    const std::string v1 = Map(2) + Text("dc:format") + Text("image/png") +
                           Text("claim_generator") + Text("Maker/1.0");
    // claim_generator_info as an indefinite-length array of maps, as c2pa-rs writes it
    const std::string v2 = Map(1) + Text("claim_generator_info") + "\x9F\xBF"s + Text("name") +
                           Text("Studio") + "\xFF\xFF"s;
    // With both names in the certificate the organisation is expected, and the common name only
    // without one. A signature that is no COSE costs the signer but not the claim. The UUID tag
    // "c2pa" alone does not make a manifest store: the label must fit too.
    const struct {
        const char* name;
        std::string data;
        bool store;
        std::string generator, signer;
    } cases[] = {
        {"claim and signer", ManifestStore(v1, Signature(Certificate("Example Corp", "Signer"))),
         true, "Maker/1.0", "Example Corp"},
        {"generator info, common name", ManifestStore(v2, Signature(Certificate("", "Jo"))), true,
         "Studio", "Jo"},
        {"no claim, no signature", ManifestStore("", ""), true, "", ""},
        {"a signature that is no COSE", ManifestStore(v1, Text("x")), true, "Maker/1.0", ""},
        {"another label", Superbox("c2pa", "other", {}), false, "", ""},
        {"no superbox", Box("jumd", "c2pa"), false, "", ""},
        {"nothing", "", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CredentialFacts facts = Credentials(c.data);
        EXPECT_EQ(facts.manifestStore, c.store);
        EXPECT_EQ(facts.claimGenerator, c.generator);
        EXPECT_EQ(facts.signer, c.signer);
        // Every cut of it is read without a read outside the data.
        for (std::size_t size = 0; size < c.data.size(); ++size)
            Credentials(c.data.substr(0, size));
    }
}

TEST(CredentialFactsTest, readsARealSignedFile) {
    const std::string file = ReadFileBytes(QUILLET_TEST_DATA "/c2pa/titan-c2pa.png");
    // A file too short ends the test here, before substr could throw for a start past the end.
    ASSERT_GT(file.size(), 26543u);
    // The PNG signature (8 bytes) and the IHDR chunk (25) make 33; the length and type of caBX
    // take 8 more.
    const std::string data = file.substr(33 + 8, 26510);  // the caBX chunk's data
    const CredentialFacts facts = Credentials(data);
    EXPECT_TRUE(facts.manifestStore);
    EXPECT_EQ(facts.manifests, 1u);
    EXPECT_EQ(facts.claimGenerator, "Amazon_Bedrock c2pa-rs/0.32.7");
    EXPECT_EQ(facts.signer, "Amazon Web Services, Inc.");
}

// "prompt" comes twice to show that a name is listed once, at its first place. Title and sRGB are
// there to be left out of the lists. Both tests below depend on the order of the chunks.
std::string GeneratorsFile() {
    return PngBuilder()
        .IHDR()
        .Chunk("sRGB", "\0"s)
        .Text("Title", "kept by the fields")
        .Text("parameters", "a cat")
        .Text("prompt", "{}")
        .Chunk("zTXt", "workflow\0\0\x78\x9c\x03\0\0\0\0\x01"s)
        .Text("prompt", "{} again")
        .Chunk("eXIf", ExifData({false, "Canon", "EOS", "", "2024:01:02 10:00:00", "", true}))
        .Chunk("tIME", "\x07\xE8\x09\x19\x08\x1D\x07"s)
        .Chunk("caBX", ManifestStore("", ""))
        .Chunk("prVt", "private")
        .IDAT()
        .IEND()
        .Bytes();
}

TEST(OtherContentsTest, namesEveryOtherTextAndMetadataChunkOnceInFileOrder) {
    const std::string png = GeneratorsFile();
    const ChunkWalk walk(Data(png), png.size());
    EXPECT_EQ(OtherContentsLine(OtherContentNames(walk)),
              u"parameters, prompt, workflow, eXIf (GPS), tIME, caBX (C2PA), prVt");
    // An image without texts or metadata gives an empty list, so the chunks a PNG needs are not
    // named.
    const std::string clean = MinimalPng();
    EXPECT_TRUE(OtherContentNames(ChunkWalk(Data(clean), clean.size())).empty());
}

TEST(OtherContentsTest, eachMetadataChunkIsListedAndDescribed) {
    const std::string png = GeneratorsFile();
    const std::vector<MetadataChunk> listed = ListMetadataChunks(ChunkWalk(Data(png), png.size()));
    // Four entries for eXIf, tIME, caBX and prVt: texts and sRGB are not among them. It has to be
    // an ASSERT, because the loop indexes `expected` by the length of `listed`, and listed[0] and
    // listed[1] are used after it.
    ASSERT_EQ(listed.size(), 4u);
    const struct {
        const char* type;
        ChunkRole role;
        std::string english;
    } expected[] = {
        {"eXIf", ChunkRole::Metadata, "camera Canon EOS, taken 2024:01:02 10:00:00, GPS position"},
        {"tIME", ChunkRole::Metadata, "last changed 2024-09-25 08:29:07 UTC"},
        {"caBX", ChunkRole::Metadata,
         "content credentials (C2PA); they no longer verify once anything else in the file "
         "changes"},
        {"prVt", ChunkRole::Unknown, "a chunk of a type this program does not know"},
    };
    for (std::size_t index = 0; index < listed.size(); ++index) {
        SCOPED_TRACE(expected[index].type);
        EXPECT_EQ(listed[index].type, expected[index].type);
        EXPECT_EQ(listed[index].role, expected[index].role);
        EXPECT_EQ(DescribeMetadataChunk(listed[index], Language::English), expected[index].english);
    }
    EXPECT_EQ(DescribeMetadataChunk(listed[0], Language::Japanese),
              "カメラ Canon EOS、撮影日時 2024:01:02 10:00:00、GPS 位置情報あり");
    // Only the time of the tIME entry is replaced. The year, E8 07 in reverse, is 7 * 256 + 232 =
    // 2024 as before, and 0D is the month that makes the whole time unreadable.
    MetadataChunk badTime = listed[1];
    badTime.time = ReadChunkTime(Data("\x07\xE8\x0D\x19\x08\x1D\x07"s), 7);  // month 13
    EXPECT_EQ(DescribeMetadataChunk(badTime, Language::English), "a time that cannot be read");
}

}  // namespace
