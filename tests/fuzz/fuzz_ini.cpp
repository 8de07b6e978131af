// libFuzzer target: any bytes as an initialisation file. The text must come
// back byte for byte, a value written must read back, and reading values as
// integers must never fail.

#include "settings/IniText.h"
#include "settings/IntegerValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    settings::IniText text(bytes);
    if (text.bytes() != bytes) std::abort();
    for (const char* key : {"Width", "Height", "Top", "Left"})
        if (const auto value = text.value("Position", key)) settings::parseInteger(*value);

    text.setValue("Position", "Width", "-12");
    text.setValue("Settings", "Repeat", "1");
    const settings::IniText reread(text.bytes());
    if (reread.value("Position", "Width") != "-12" || reread.value("Settings", "Repeat") != "1") std::abort();
    return 0;
}
