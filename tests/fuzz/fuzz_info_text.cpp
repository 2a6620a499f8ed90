// Any bytes read as a colour-system info text: decoding (UTF-8, else Latin-1), the line ends and
// both readings of the German section never crash, and what they give is part of the text.
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = LineSplitter::Split(LineSplitter::DecodeText(bytes)).join(u'\n');
    for (const InfoText::Rule rule : {InfoText::Rule::Window, InfoText::Rule::Library, InfoText::Rule::Manager}) {
        const QString german = InfoText::GermanSection(text, rule);
        if (german.size() > text.size() || (!german.isEmpty() && !text.contains(german)))
            __builtin_trap();
    }
    return 0;
}
