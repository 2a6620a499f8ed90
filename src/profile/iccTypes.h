#pragma once
#include <QString>

// The file type of ICC display profiles.
namespace iccTypes {
void _Initialize();
// Dialog filter of display profiles.
QString Profile();
}
