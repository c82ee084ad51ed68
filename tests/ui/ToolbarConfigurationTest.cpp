/*
 * Checks ToolbarConfigurationVLX, which holds one toolbar's allowed items, its default item set,
 * its current items and its display and size modes. A button may appear only once in the items,
 * while the space and flexible space identifiers may repeat. The default set drops unknown or
 * repeated entries, and the items start as a copy of it. Remove, Add and Move report whether they
 * changed the items and leave the defaults alone. FromStored reads back the map that ToStored
 * writes, and keeps the current value of any part that is missing, unknown or out of range.
 */
#include "ui/toolbar/ToolbarConfigurationVLX.h"

#include <QtCore/QVariantList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Spacer identifiers: unlike buttons, these may stand in the items more than once.
const QString kSpace(ToolbarConfigurationVLX::SpaceItemIdentifier);
const QString kFlexible(ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier);

// The trivia-set editor's items.
ToolbarConfigurationVLX Editor()
{
    const QStringList items{
        "btnSave", kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace, "btnDownloadSongs"};
    // The same list serves as both the allowed items and the default set.
    return ToolbarConfigurationVLX(items, items);
}

// Builds the stored map by hand; an invalid mode or size leaves that key out.
QVariantMap Stored(const QStringList& identifiers, const QVariant& mode, const QVariant& size)
{
    QVariantList items;
    for (const QString& identifier : identifiers)
        items.append(QVariantMap{{"Identifier", identifier}});
    QVariantMap stored{{"Items", items}};
    if (mode.isValid())
        stored.insert("DisplayMode", mode);
    if (size.isValid())
        stored.insert("SizeMode", size);
    return stored;
}

TEST(ToolbarConfigurationTest, AllowedItemsAreListedOnceAndTheItemsStartAsTheDefaultSet)
{
    const ToolbarConfigurationVLX configuration = Editor();
    // The allowed list keeps one space, so it has six entries, while the items keep both spaces,
    // seven.
    EXPECT_EQ(configuration.AllowedItems(),
        QStringList({"btnSave", kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", "btnDownloadSongs"}));
    EXPECT_EQ(configuration.Items(), configuration.DefaultItems());
    EXPECT_EQ(configuration.Items().size(), 7);

    const ToolbarConfigurationVLX odd({"a", "b"}, {"b", "unknown", "b", "a"});
    EXPECT_EQ(odd.DefaultItems(), QStringList({"b", "a"})) << "unknown and repeated buttons leave the default set";
}

TEST(ToolbarConfigurationTest, EditsOfTheItems)
{
    struct Case
    {
        const char* name;
        std::function<bool(ToolbarConfigurationVLX&)> edit;
        bool changed;
        QStringList items;
    };
    const QStringList start{
        "btnSave", kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace, "btnDownloadSongs"};
    // Move's destination counts positions before the item is taken out: Move(0, 2) puts the first
    // item before the old third, Move(0, 7) puts it at the end, and Move(2, 3) leaves it in place
    // and reports no change. Add refuses a button already shown or not allowed, and puts an index
    // beyond the end at the end.
    const Case cases[] = {
        {"remove the first", [](auto& c) { return c.Remove(0); }, true,
            {kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace, "btnDownloadSongs"}},
        {"remove past the end", [](auto& c) { return c.Remove(7); }, false, start},
        {"remove before the start", [](auto& c) { return c.Remove(-1); }, false, start},
        {"add a button already shown", [](auto& c) { return c.Add("btnSave", 3); }, false, start},
        {"add an unknown item", [](auto& c) { return c.Add("btnPrint", 0); }, false, start},
        {"add another space at the start", [](auto& c) { return c.Add(kFlexible, 0); }, true,
            QStringList{kFlexible} + start},
        {"add beyond the end goes to the end", [](auto& c) { return c.Add(kSpace, 99); }, true,
            start + QStringList{kSpace}},
        {"remove then add back in the middle", [](auto& c) { return c.Remove(6) && c.Add("btnDownloadSongs", 1); },
            true, {"btnSave", "btnDownloadSongs", kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace}},
        {"move right by one", [](auto& c) { return c.Move(0, 2); }, true,
            {kSpace, "btnSave", "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace, "btnDownloadSongs"}},
        {"move left by one", [](auto& c) { return c.Move(6, 5); }, true,
            {"btnSave", kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", "btnDownloadSongs", kSpace}},
        {"move to the end", [](auto& c) { return c.Move(0, 7); }, true,
            {kSpace, "btnDeleteSet", kFlexible, "btnSyncWithServer", kSpace, "btnDownloadSongs", "btnSave"}},
        {"move onto itself", [](auto& c) { return c.Move(2, 3); }, false, start},
        {"move past the end", [](auto& c) { return c.Move(0, 8); }, false, start},
        {"default set after edits",
            [](auto& c) {
                c.Remove(0);
                c.Move(0, 3);
                // UseDefaultItems brings back the default set after edits; the lambda returns true
                // itself, so only the items are checked here.
                c.UseDefaultItems();
                return true;
            },
            true, start},
    };
    for (const Case& test : cases) {
        ToolbarConfigurationVLX configuration = Editor();
        EXPECT_EQ(test.edit(configuration), test.changed) << test.name;
        EXPECT_EQ(configuration.Items(), test.items) << test.name;
        // No edit may alter the default set.
        EXPECT_EQ(configuration.DefaultItems(), start) << test.name;
    }
}

TEST(ToolbarConfigurationTest, TheStoredFormRoundTripsAndUnknownPartsAreDropped)
{
    ToolbarConfigurationVLX edited = Editor();
    edited.Remove(0);
    edited.Add(kSpace, 0);
    edited.DisplayMode = 3;
    edited.SizeMode = 2;
    ToolbarConfigurationVLX read = Editor();
    // The stored form written by one configuration is read into a fresh one.
    read.FromStored(edited.ToStored());
    EXPECT_EQ(read.Items(), edited.Items());
    EXPECT_EQ(read.DisplayMode, 3);
    EXPECT_EQ(read.SizeMode, 2);

    struct Case
    {
        const char* name;
        QVariantMap stored;
        QStringList items;
        int mode;
        int size;
    };
    // The items a fresh configuration starts with; cases that leave the items alone expect these.
    const QStringList start = Editor().Items();
    const Case cases[] = {
        {"an item that no record names is dropped", Stored({"btnDownloadSongs", "btnPrint", kSpace, "btnSave"}, 2, 1),
            {"btnDownloadSongs", kSpace, "btnSave"}, 2, 1},
        {"a repeated button stands once", Stored({"btnSave", "btnSave", kFlexible, kFlexible}, 1, 1),
            {"btnSave", kFlexible, kFlexible}, 1, 1},
        {"an empty toolbar", Stored({}, 1, 2), {}, 1, 2},
        {"modes out of range keep theirs", Stored({"btnSave"}, 7, -1), {"btnSave"}, 1, 1},
        {"modes that are not numbers keep theirs", Stored({"btnSave"}, "two", 1.5), {"btnSave"}, 1, 1},
        {"no items entry keeps the items", QVariantMap{{"DisplayMode", 2}}, start, 2, 1},
        {"items that are not a list keep the items", QVariantMap{{"Items", "btnSave"}}, start, 1, 1},
        {"nothing stored", QVariantMap(), start, 1, 1},
    };
    for (const Case& test : cases) {
        ToolbarConfigurationVLX configuration = Editor();
        // Editor starts with both modes at 1, so 1 in a result means the stored value was not
        // taken: 7, -1, "two" and 1.5 are all refused.
        configuration.FromStored(test.stored);
        EXPECT_EQ(configuration.Items(), test.items) << test.name;
        EXPECT_EQ(configuration.DisplayMode, test.mode) << test.name;
        EXPECT_EQ(configuration.SizeMode, test.size) << test.name;
    }
}

} // namespace
