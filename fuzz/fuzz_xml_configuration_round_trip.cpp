// Any bytes as an XML configuration file: what a load accepts is saved, loaded again from those bytes and saved
// once more; the second save is the first, byte for byte (the configuration the two loads made is the same). The
// saved document with every element's attributes shuffled (by the input's own bytes), in single or double quotes
// and with or without line breaks between them, loads to the same configuration too: attribute order means
// nothing.
#include "ConfigFuzzSupport.h"

#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ProgramGlobals.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray SaveText()
{
    CXMLSaveLoad xml;
    Require(xml.CreateDocument());
    xml.WriteAllElements();
    xml.WriteOpenedViews();
    return xml.DocumentText().toUtf8();
}

// The document with the attributes of every element in an order drawn from seed, written in a form drawn from it.
QByteArray Shuffled(const QByteArray &text, uint64_t seed)
{
    pugi::xml_document doc;
    Require(bool(doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_auto)));
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(seed >> 33);
    };
    std::vector<pugi::xml_node> pending{doc.document_element()};
    while (!pending.empty()) {
        pugi::xml_node e = pending.back();
        pending.pop_back();
        std::vector<std::pair<std::string, std::string>> attributes;
        for (pugi::xml_attribute a = e.first_attribute(); !a.empty(); a = a.next_attribute())
            attributes.emplace_back(a.name(), a.value());
        for (size_t i = attributes.size(); i > 1; --i)
            std::swap(attributes[i - 1], attributes[next() % i]);
        while (!e.first_attribute().empty())
            e.remove_attribute(e.first_attribute());
        for (const auto &[name, value] : attributes)
            e.append_attribute(name.c_str()).set_value(value.c_str());
        for (pugi::xml_node c = e.first_child(); !c.empty(); c = c.next_sibling())
            if (c.type() == pugi::node_element)
                pending.push_back(c);
    }
    const uint32_t form = next();
    unsigned flags = (form & 1) != 0 ? pugi::format_raw : pugi::format_indent | pugi::format_indent_attributes;
    if ((form & 2) != 0)
        flags |= pugi::format_attribute_single_quote;
    std::ostringstream out;
    doc.save(out, "\t", flags, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

uint64_t SeedOf(const uint8_t *data, size_t size)
{
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ULL;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    CreateDiagServiceObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzz_support::ScratchPath("config.xml");
    if (!fuzz_support::WriteBytes(path, fuzz_support::Bytes(data, size)))
        return 0;
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    g_pszConfigFilePath = path;
    CXMLSaveLoad loader;
    if (loader.LoadConfigurationBytes(fuzz_support::Bytes(data, size)) != kConfigLoaded)
        return 0;
    const QByteArray first = SaveText();
    CXMLSaveLoad again;
    Require(again.LoadConfigurationBytes(first) == kConfigLoaded); // what Save wrote loads
    Require(SaveText() == first);                                  // and saves to the same bytes
    CXMLSaveLoad shuffled;
    Require(shuffled.LoadConfigurationBytes(Shuffled(first, SeedOf(data, size))) == kConfigLoaded);
    Require(SaveText() == first); // its attributes in any order, the same configuration
    return 0;
}
