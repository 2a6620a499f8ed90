/*
 * Keeps the profile dialog filter, which stays empty until _Initialize sets it.
 */
#include "profile/iccTypes.h"

namespace iccTypes {
namespace {
QString g_profile;
}
void _Initialize() { g_profile = QStringLiteral("ICC-Profil (*.icc *.icm)"); }
QString Profile() { return g_profile; }
}
