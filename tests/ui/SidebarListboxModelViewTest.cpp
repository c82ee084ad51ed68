// The list shows a model that its window owns and hands in: rows the model
// gains appear, several lists share one model, and a list changes models.
#include "SidebarListboxProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Adds one plain row per text, using the text also as the row's tag, so a row can be found by its
// tag after it has moved.
void Fill(SidebarListboxModel& model, const QStringList& texts)
{
    for (const QString& text : texts)
        model.AddRowSmartVLX(text, false, text, nullptr, 0);
}

TEST(SidebarListboxModelView, AModelFromOutsideIsShownAndFilledFromEitherSide)
{
    SidebarListboxModel model;
    Fill(model, {QStringLiteral("a")});
    // The list uses the model it is given: both its own Model() and the Qt model() return that
    // same object.
    SidebarListbox list(model);
    EXPECT_EQ(&list.Model(), &model);
    EXPECT_EQ(list.model(), &model);
    EXPECT_EQ(list.ListCount(), 1);

    // A row the model gains directly shows up in the list, here as a header row of the folder
    // type.
    model.AddFolderSmartVLX(QStringLiteral("b"), true, 2, nullptr, 0);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_TRUE(list.Model().RowIsHeader(1));
    EXPECT_EQ(list.Model().RowType(1), SidebarListboxData::FolderRow);
    EXPECT_EQ(list.Model().LastIndex(), 1);

    // Adding through the list reaches the outside model, tag included.
    list.Model().AddRowSmartVLX(QStringLiteral("c"), false, 3, nullptr, 0);
    EXPECT_EQ(model.RowCount(), 3);
    EXPECT_EQ(model.RowTag(2), QVariant(3));
    list.SetListIndex(2);
    EXPECT_EQ(list.LastListIndex(), 2);
}

// Two lists on one model: each keeps its own selection through what the
// model does, and each hears when its selection goes.
TEST(SidebarListboxModelView, ListsSharingAModelKeepTheirOwnSelection)
{
    SidebarListboxModel model;
    SidebarListboxProbe first;
    SidebarListboxProbe second;
    first.SetModel(model);
    second.SetModel(model);

    struct Case
    {
        const char* name;
        std::function<void()> change;
        qint32 firstPick;
        qint32 secondPick;
        qint32 firstRow;
        qint32 secondRow;
        bool told;
    };
    // Reorder lists the old row for each new position. {1, 2, 0} makes the order b, c, a, so the
    // first list's pick 0 ("a") moves to row 2 and the second list's pick 1 ("b") moves to row 0.
    const QList<Case> cases = {
        {"one row moved up", [&] { model.MoveRows({2}, 0); }, 2, 0, 0, 1, false},
        {"a new order",
            [&] {
                model.Reorder({1, 2, 0});
            },
            0, 1, 2, 0, false},
        {"all rows gone", [&] { model.RemoveAllRows(); }, 2, 0, -1, -1, true},
    };
    for (const Case& c : cases) {
        // Each case starts again from rows a, b, c, whose tags are their texts.
        model.RemoveAllRows();
        Fill(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        first.SetListIndex(c.firstPick);
        second.SetListIndex(c.secondPick);
        const QVariant firstTag = first.Model().RowTag(c.firstPick);
        const QVariant secondTag = second.Model().RowTag(c.secondPick);
        // The counts are taken before the change, so only notices caused by the change itself are
        // counted.
        const int firstChanges = first.changes;
        const int secondChanges = second.changes;

        c.change();
        EXPECT_EQ(first.ListIndex(), c.firstRow) << c.name;
        EXPECT_EQ(second.ListIndex(), c.secondRow) << c.name;
        EXPECT_EQ(first.LastListIndex(), c.firstRow) << c.name << ": the accepted selection follows its row";
        EXPECT_EQ(second.LastListIndex(), c.secondRow) << c.name;
        // A list is notified only when its selection goes away: moves and reorders keep the
        // selection and send nothing.
        EXPECT_EQ(first.changes, firstChanges + (c.told ? 1 : 0)) << c.name;
        EXPECT_EQ(second.changes, secondChanges + (c.told ? 1 : 0)) << c.name;
        // The tags are compared only when rows are left, because after a full removal the
        // selection is -1 and no row is there to read.
        if (!c.told) {
            EXPECT_EQ(first.Model().RowTag(first.ListIndex()), firstTag) << c.name;
            EXPECT_EQ(second.Model().RowTag(second.ListIndex()), secondTag) << c.name;
        }
    }
}

TEST(SidebarListboxModelView, AnotherModelStartsWithNothingSelectedAndKeepsTheListsSettings)
{
    SidebarListboxModel before;
    Fill(before, {QStringLiteral("a"), QStringLiteral("b")});
    SidebarListboxModel after;
    after.AddRow({QStringLiteral("x")}, nullptr);
    SidebarListboxProbe list;
    list.SetModel(before);
    list.SetHierarchical(true);
    list.SetEnableDragReorder(true);
    int opened = 0;
    QObject::connect(&list, &SidebarListbox::Open, &list, [&] { ++opened; });
    list.show();
    list.SetListIndex(1);
    list.SetHighlightRow(1);
    const int changes = list.changes;

    // The highlight row, selection and last selection do not carry over to the new model. The
    // hierarchical and drag settings do carry over, as the checks below show.
    list.SetModel(after);
    EXPECT_EQ(list.changes, changes + 1) << "the owner learns that nothing is selected";
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.LastListIndex(), -1);
    EXPECT_EQ(list.GetHighlightRow(), -1);
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(before.RowCount(), 2) << "the model left keeps its rows";
    EXPECT_EQ(opened, 1) << "the list stays open";
    ASSERT_NE(after.RowData(0), nullptr) << "an open list gives rows their record";
    // The hierarchical setting shows up on the new model as folders that can be expanded.
    EXPECT_TRUE(after.FoldersExpandable());
    EXPECT_EQ(list.dragDropMode(), QAbstractItemView::DragDrop);

    list.SetListIndex(0);
    EXPECT_EQ(list.LastListIndex(), 0) << "the new selection model is the one heard";
    // Clearing the old model would drop the selection if the list still listened to it, so keeping
    // index 0 shows the list no longer does.
    before.RemoveAllRows();
    EXPECT_EQ(list.ListIndex(), 0) << "the model left no longer reaches the list";
}

TEST(SidebarListboxModelView, AListWhoseModelGoesShowsItsOwn)
{
    SidebarListboxProbe list;
    {
        SidebarListboxModel model;
        Fill(model, {QStringLiteral("a")});
        list.SetModel(model);
        list.SetListIndex(0);
    }
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    list.Model().AddRow({QStringLiteral("b")});
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.Model().Text(0, 0), QStringLiteral("b"));
}

} // namespace
