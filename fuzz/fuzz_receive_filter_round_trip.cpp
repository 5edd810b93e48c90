// Any bytes as a receive filter table file (".rft"): what a load accepts into the twelve channels is saved, loaded
// again and compared; the two loads give the same table image, and saving the second gives the bytes of the first
// save.
#include "ConfigFuzzSupport.h"

#include "filters/FilterTableImage.h"
#include "platform/Windows1252.h"

#include <cstdlib>
#include <memory>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Loaded {
    filters::FilterBank bank;
    uint32_t block[filters::kFilterChannels] = {};
    uint32_t pass[filters::kFilterChannels] = {};
};

// The image of the channels loaded from a file's content, as the filter table dialog saves it.
QStringList Load(const filters::FilterFileContent &content)
{
    auto l = std::make_unique<Loaded>();
    filters::FilterImageLoad load;
    filters::LoadFilterTableImage(content.version, content.lines, 0xFFFu, l->bank, l->block, l->pass, &load);
    return filters::BuildFilterTableImage(l->bank, l->block, l->pass, false);
}

// The file's strings are 8-bit; one read in the archive's wide form may hold characters the writer cannot write.
bool FitsTheFile(const QStringList &image)
{
    for (const QString &t : image)
        if (!platform::FitsWindows1252(t))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    filters::FilterFileContent content;
    QString detail;
    if (filters::DecodeFilterTableFile(fuzz_support::Bytes(data, size), &content, &detail) !=
        filters::FilterFileStatus::Ok)
        return 0;
    const QStringList loaded = Load(content);
    const QByteArray first = filters::EncodeFilterTableFile(loaded);
    filters::FilterFileContent back;
    Require(filters::DecodeFilterTableFile(first, &back, &detail) == filters::FilterFileStatus::Ok);
    const QStringList again = Load(back);
    Require(again.size() == loaded.size());
    // The same table, unless a text held a character the 8-bit file cannot: that one is written as "?" once.
    if (FitsTheFile(loaded))
        Require(again == loaded);
    Require(filters::EncodeFilterTableFile(again) == first);
    return 0;
}
