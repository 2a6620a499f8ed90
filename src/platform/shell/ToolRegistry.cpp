/*
 * Holds the tool rows in one function-local vector kept in palette order. Lookups scan it linearly
 * and return a pointer into it. Open, Build and Existing forward to the found row's callbacks, and
 * give null when the key is unknown or that callback is empty.
 */
#include "platform/shell/ToolRegistry.h"

#include <algorithm>

namespace ToolRegistry {

namespace {
std::vector<ToolRow>& rows()
{
    static std::vector<ToolRow> r;
    return r;
}

template <typename Pred>
const ToolRow* find(Pred pred)
{
    const auto& r = rows();
    const auto it = std::find_if(r.begin(), r.end(), pred);
    // The pointer stays valid only until the next Add or Clear, which may move or drop rows.
    return it == r.end() ? nullptr : &*it;
}
}

void Add(ToolRow row)
{
    auto& r = rows();
    // An earlier row with this key is dropped before the new one goes in, so each key appears at
    // most once.
    r.erase(std::remove_if(r.begin(), r.end(), [&row](const ToolRow& x) { return x.key == row.key; }), r.end());
    r.push_back(std::move(row));
    // Palette order; rows without a place go last, in the order they came.
    std::stable_sort(r.begin(), r.end(), [](const ToolRow& a, const ToolRow& b) {
        // Example: rows with indexes 5, -1 and 2 come out as 2, 5, -1, because the cast makes -1
        // the largest unsigned value.
        const unsigned ka = unsigned(a.index);   // -1 sorts after every palette index
        const unsigned kb = unsigned(b.index);
        return ka < kb;
    });
}

void Clear() { rows().clear(); }

const std::vector<ToolRow>& Rows() { return rows(); }

const ToolRow* ByIndex(int index)
{
    // A negative index means no palette place, which several rows share, so it never selects a
    // row.
    if (index < 0)
        return nullptr;
    return find([index](const ToolRow& x) { return x.index == index; });
}

const ToolRow* ByKey(const QString& key)
{
    return find([&key](const ToolRow& x) { return x.key == key; });
}

const ToolRow* BySendSlot(int slot)
{
    if (slot < 0)
        return nullptr;
    return find([slot](const ToolRow& x) { return x.sendSlot == slot; });
}

const ToolRow* ByLoaderTarget(int target)
{
    if (target < 0)
        return nullptr;
    return find([target](const ToolRow& x) { return x.loaderTarget == target; });
}

QWidget* Open(const QString& key)
{
    const ToolRow* row = ByKey(key);
    return row && row->open ? row->open() : nullptr;
}

QWidget* Build(const QString& key)
{
    const ToolRow* row = ByKey(key);
    return row && row->get ? row->get() : nullptr;
}

QWidget* Existing(const QString& key)
{
    const ToolRow* row = ByKey(key);
    return row && row->existing ? row->existing() : nullptr;
}

}
