/*
 * Applies one scale to each group member, then refreshes the group.
 */
#include "space3d/Current3DAttributes.h"

void Current3DAttributes::ObjectsScale(Group3D& group, double value)
{
    for (int i = 0; i < group.Count(); ++i)
        group.RawItem(i)->SetScale(value);
    group.Update();
}
