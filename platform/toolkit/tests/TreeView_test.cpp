#include "toolkit/forms/Form.h"
#include "toolkit/controls/TreeView.h"

#include <gtest/gtest.h>

namespace {

class TreeViewTest : public testing::Test {
protected:
    TreeViewTest()
    {
        form.SetBounds(50, 50, 300, 300);
        tree = new TTreeView(&form);
        tree->SetParent(&form);
        tree->SetBounds(0, 0, 280, 260);
    }
    // "a(a1, a2(a21)), b" as the texts in tree order.
    void Build()
    {
        a = tree->Items()->Add(nullptr, L"a");
        b = tree->Items()->Add(a, L"b");
        a1 = tree->Items()->AddChild(a, L"a1");
        a2 = tree->Items()->AddChildObject(a, L"a2", &form);
        a21 = tree->Items()->AddChild(a2, L"a21");
    }
    std::vector<String> TextsInOrder()
    {
        std::vector<String> texts;
        for (TTreeNode* node = tree->Items()->GetFirstNode(); node; node = node->GetNext())
            texts.push_back(node->Text());
        return texts;
    }

    TForm form{nullptr};
    TTreeView* tree;
    TTreeNode *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr, *a21 = nullptr;
};

TEST_F(TreeViewTest, NodesFormTheTree)
{
    Build();
    EXPECT_EQ(TextsInOrder(), (std::vector<String>{L"a", L"a1", L"a2", L"a21", L"b"}));
    EXPECT_EQ(tree->Items()->Count(), 5);
    EXPECT_EQ(tree->Items()->Item(3), a21);
    EXPECT_EQ(a21->Parent(), a2);
    EXPECT_EQ(a21->Level(), 2);
    EXPECT_EQ(a->Count(), 2);
    EXPECT_EQ(a->Item(1), a2);
    EXPECT_EQ(a2->Index(), 1);
    EXPECT_EQ(a2->Data(), &form);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_THROW(a->Item(2), EListError);
}

TEST_F(TreeViewTest, DeletingANodeFreesItsSubtreeAndTellsOnDeletion)
{
    Build();
    std::vector<String> deleted;
    tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };
    a2->Delete();
    EXPECT_EQ(TextsInOrder(), (std::vector<String>{L"a", L"a1", L"b"}));
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_EQ(tree->Items()->Count(), 3);
    tree->Items()->Clear();
    EXPECT_EQ(tree->Items()->Count(), 0);
    EXPECT_EQ(tree->Items()->GetFirstNode(), nullptr);
}

TEST_F(TreeViewTest, OnExpandingCanFillOrRefuse)
{
    Build();
    TTreeNode* lazy = tree->Items()->AddChild(b, L"lazy");
    lazy->SetHasChildren(true);
    int asked = 0;
    tree->OnExpanding = [&](TObject*, TTreeNode* node, bool& allow) {
        ++asked;
        if (node == lazy && node->Count() == 0)
            tree->Items()->AddChild(node, L"filled");  // children made on demand
        allow = node != a;
    };
    b->Expand(false);
    lazy->Expand(false);
    EXPECT_EQ(asked, 2) << "one question per expansion";
    EXPECT_TRUE(lazy->Expanded());
    EXPECT_EQ(lazy->Item(0)->Text(), L"filled");
    a->Expand(false);
    EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeViewTest, SelectionRaisesOnChangingAndOnChange)
{
    Build();
    std::vector<String> events;
    tree->OnChanging = [&](TObject*, TTreeNode* node, bool& allow) {
        events.push_back(L"changing " + node->Text());
        allow = node != b;
    };
    tree->OnChange = [&](TObject*, TTreeNode* node) { events.push_back(L"change " + node->Text()); };
    a1->SetSelected(true);
    b->SetSelected(true);
    EXPECT_EQ(tree->Selected(), a1);
    EXPECT_EQ(events, (std::vector<String>{L"changing a1", L"change a1", L"changing b"}));
}

TEST_F(TreeViewTest, NodesSurviveANewWindow)
{
    Build();
    a->Expand(false);
    a2->SetImageIndex(3);
    a21->SetSelected(true);
    tree->SetShowLines(false);  // a new window
    EXPECT_EQ(TextsInOrder(), (std::vector<String>{L"a", L"a1", L"a2", L"a21", L"b"}));
    EXPECT_EQ(tree->Items()->Item(2), a2) << "the program's node pointers stay good";
    EXPECT_EQ(a2->ImageIndex(), 3);
    EXPECT_EQ(a2->Data(), &form);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(tree->Selected(), a21);
}

TEST_F(TreeViewTest, AlphaSortOrdersSiblingsWithoutRegardToCase)
{
    for (const wchar_t* text : {L"delta", L"Alpha", L"charlie", L"Bravo"})
        tree->Items()->Add(nullptr, text);
    tree->AlphaSort();
    EXPECT_EQ(TextsInOrder(), (std::vector<String>{L"Alpha", L"Bravo", L"charlie", L"delta"}));
}

}  // namespace
