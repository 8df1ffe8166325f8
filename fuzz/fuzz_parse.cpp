// Parse on arbitrary bytes, once per convert flag. Beyond surviving, the two readings must
// agree: same result, same slots filled, and the converted text is the plain text with a CR
// put before every LF.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "png/cpngtext.h"
#include "raw_png.h"

namespace {

[[noreturn]] void Fail(const char* what, int slot) {
    std::fprintf(stderr, "fuzz_parse: %s (slot %d)\n", what, slot);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPNGText plain;
    CPNGText converted;
    const int plainResult = plain.Parse(data, size, 0);
    const int convertedResult = converted.Parse(data, size, 1);
    if (plainResult < rcOK || plainResult > rcBroken) Fail("result out of range", -1);
    if (plainResult != convertedResult) Fail("result depends on the convert flag", -1);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string* a = plain.GetText(slot);
        const std::string* b = converted.GetText(slot);
        if ((a == nullptr) != (b == nullptr)) Fail("slot filled by one flag only", slot);
        if (a != nullptr && rawpng::WithCRs(*a) != *b)
            Fail("converted text is not CR+LF of plain", slot);
    }
    if (plain.GetText(-1) != nullptr || plain.GetText(kSlotCount) != nullptr)
        Fail("text outside the slots", -1);
    return 0;
}
