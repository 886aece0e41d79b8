// Split lines of the entry: the reference line gives its amount to each new or changed line,
// the total stays the sum of the lines, and remainders keep the currency's decimals.
#include "SaisieFixture.h"

#include "engines/SplitEditor.h"

#include <variant>

using namespace saisietest;

namespace {

// Turns the split on with transformGroupee; its line of category poste and amount becomes the
// reference line.
struct On {
    long poste;
    double amount;
};
// Adds a line through ADD_DETAIL.
struct Add {
    long poste;
    double amount;
};
// Changes a row's category and amount through MODIFIER_DETAIL.
struct Modify {
    long row;
    long poste;
    double amount;
};
// Deletes a row through SUPPRIMER_DETAIL.
struct Delete {
    long row;
};
using Op = std::variant<On, Add, Modify, Delete>;
using R = SplitEditor::Result;

// A line's category and slot-0 figure, compared field by field.
struct Line {
    long poste;
    double amount;
    bool operator==(const Line&) const = default;
};

// One operation, its queued answers, and all expected after it: result, lines, the total's slot 0,
// and whether a reference line remains.
struct Step {
    Op op;
    std::deque<bool> answers;
    R result;
    std::vector<Line> lines; // after the step, slot 0
    double total;
    bool reference;
};

struct SplitCase {
    const char* name;
    long decimales; // of slot 0
    std::vector<Step> steps;
};

const std::vector<SplitCase>& splitCases()
{
    // In the first case 100 splits as 70 + 30, then 57.5 + 30 + 12.5; deleting row 1 gives its 30
    // back (87.5), and changing the 12.5 line, now row 1, to 20 takes 7.5 more (80). A line taking
    // all the reference holds asks to drop it; once dropped, added lines raise the total (100 + 5
    // = 105). Figures are stored at slot 0's decimals before being taken: 3.335 becomes 3.34,
    // leaving 6.66. Row 0 and rows past the end are refused unchanged.
    static const std::vector<SplitCase> cases = {
        {"the reference line gives and takes back",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 30}, {}, R::Done, {{1, 70}, {2, 30}}, 100, true},
             {Add {3, 12.5}, {}, R::Done, {{1, 57.5}, {2, 30}, {3, 12.5}}, 100, true},
             {Delete {1}, {}, R::Done, {{1, 87.5}, {3, 12.5}}, 100, true},
             {Modify {1, 4, 20}, {}, R::Done, {{1, 80}, {4, 20}}, 100, true},
         }},
        {"taking the whole reference asks to drop it",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 100}, {false}, R::Cancelled, {{1, 100}}, 100, true},
             {Add {2, 100}, {true}, R::Done, {{2, 100}}, 100, false},
             {Add {3, 5}, {}, R::Done, {{2, 100}, {3, 5}}, 105, false},
         }},
        {"changing a line beyond what is available",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 30}, {}, R::Done, {{1, 70}, {2, 30}}, 100, true},
             {Modify {1, 2, 100}, {false}, R::Cancelled, {{1, 70}, {2, 30}}, 100, true},
             // OK drops the reference; the line stays as it was, for the user to change again.
             {Modify {1, 2, 120}, {true}, R::ReferenceDropped, {{2, 30}}, 30, false},
             {Modify {0, 5, 100}, {}, R::Done, {{5, 100}}, 100, false},
         }},
        {"refusals change nothing",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 0}, {}, R::Refused, {{1, 100}}, 100, true},
             {Modify {0, 2, 10}, {}, R::Refused, {{1, 100}}, 100, true},
             {Modify {5, 2, 10}, {}, R::Refused, {{1, 100}}, 100, true},
             {Delete {3}, {}, R::Refused, {{1, 100}}, 100, true},
         }},
        {"deleting the reference line asks",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 40}, {}, R::Done, {{1, 60}, {2, 40}}, 100, true},
             {Delete {0}, {false}, R::Cancelled, {{1, 60}, {2, 40}}, 100, true},
             {Delete {0}, {true}, R::Done, {{2, 40}}, 40, false},
         }},
        {"remainders in cents",
         2,
         {
             {On {1, 100}, {}, R::Done, {{1, 100}}, 100, true},
             {Add {2, 33.33}, {}, R::Done, {{1, 66.67}, {2, 33.33}}, 100, true},
             {Add {3, 0.1}, {}, R::Done, {{1, 66.57}, {2, 33.33}, {3, 0.1}}, 100, true},
             {Add {4, 0.2}, {}, R::Done, {{1, 66.37}, {2, 33.33}, {3, 0.1}, {4, 0.2}}, 100, true},
             // A cent below what is left is a line of its own, taken out of the reference line.
             {Add {5, 66.36}, {}, R::Done, {{1, 0.01}, {2, 33.33}, {3, 0.1}, {4, 0.2}, {5, 66.36}}, 100, true},
         }},
        {"a line holds what is stored from the start",
         2,
         {
             {On {1, 10}, {}, R::Done, {{1, 10}}, 10, true},
             {Add {4, 3.335}, {}, R::Done, {{1, 6.66}, {4, 3.34}}, 10, true},
             {Add {8, 2.675}, {}, R::Done, {{1, 3.98}, {4, 3.34}, {8, 2.68}}, 10, true},
             {Delete {2}, {}, R::Done, {{1, 6.66}, {4, 3.34}}, 10, true},
             {Modify {1, 4, 2.675}, {}, R::Done, {{1, 7.32}, {4, 2.68}}, 10, true},
         }},
        {"remainders in thousandths",
         3,
         {
             {On {1, 10}, {}, R::Done, {{1, 10}}, 10, true},
             {Add {2, 3.333}, {}, R::Done, {{1, 6.667}, {2, 3.333}}, 10, true},
             {Add {3, 1.111}, {}, R::Done, {{1, 5.556}, {2, 3.333}, {3, 1.111}}, 10, true},
         }},
        {"remainders in whole units",
         0,
         {
             {On {1, 1000}, {}, R::Done, {{1, 1000}}, 1000, true},
             {Add {2, 333}, {}, R::Done, {{1, 667}, {2, 333}}, 1000, true},
             {Add {3, 666}, {}, R::Done, {{1, 1}, {2, 333}, {3, 666}}, 1000, true},
         }},
    };
    return cases;
}

class SplitEditorTest : public SaisieDocument {
protected:
    // On reports Done itself since transformGroupee's result isn't checked; the others return the
    // editor's Result.
    R apply(SplitEditor& editor, const Op& op)
    {
        if (const auto* on = std::get_if<On>(&op)) {
            editor.transformGroupee(true, on->poste, euros(on->amount));
            return R::Done;
        }
        if (const auto* add = std::get_if<Add>(&op))
            return editor.ADD_DETAIL(add->poste, euros(add->amount));
        if (const auto* modify = std::get_if<Modify>(&op))
            return editor.MODIFIER_DETAIL(modify->row, modify->poste, euros(modify->amount));
        return editor.SUPPRIMER_DETAIL(std::get<Delete>(op).row);
    }
};

// Only slot 0 of each line, in row order.
std::vector<Line> linesOf(const TRANSACT& rec)
{
    std::vector<Line> lines;
    for (const MULTI& m : rec.multis)
        lines.push_back({m.posteID, m.montant.values[0]});
    return lines;
}

} // namespace

TEST_F(SplitEditorTest, LinesAndTotalsStepByStep)
{
    for (const SplitCase& c : splitCases()) {
        SCOPED_TRACE(c.name);
        // Slot 0's decimals are set on the fixture before the editor for this case is made.
        doc.deviseHdl[0].decimale = c.decimales;
        TRANSACT rec = expense(0);
        QueuedDialogs dialogs;
        SplitEditor editor(rec, doc.deviseHdl, dialogs);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            // Each step gets just its own answers and must use them all.
            dialogs.answers = step.answers;
            EXPECT_EQ(apply(editor, step.op), step.result);
            EXPECT_EQ(linesOf(rec), step.lines);
            EXPECT_EQ(rec.solde.values[0], step.total);
            EXPECT_EQ(editor.hasMontantReference(), step.reference);
            EXPECT_TRUE(dialogs.answers.empty());
        }
    }
}

TEST_F(SplitEditorTest, EverySlotKeepsItsOwnDecimals)
{
    // Slot 1 at zero decimals, so the reference line's slot-1 figure must come out whole.
    doc.deviseHdl[1].decimale = 0;
    TRANSACT rec = expense(0);
    QueuedDialogs dialogs;
    SplitEditor editor(rec, doc.deviseHdl, dialogs);
    editor.transformGroupee(true, 1, euros(100));
    editor.ADD_DETAIL(2, euros(33.33));
    const MULTI* reference = rec.multiAtIndex(0);
    ASSERT_NE(reference, nullptr);
    // 100 - 33.33 = 66.67 at slot 0's two decimals.
    EXPECT_EQ(reference->montant.values[0], 66.67);
    // 66.67 euros in the second slot's rate, to whole units.
    const double second = reference->montant.values[1];
    EXPECT_EQ(second, std::round(second));
}

TEST_F(SplitEditorTest, AStoredSplitTransactionAddsUpWithoutReference)
{
    TRANSACT rec = expense(0);
    // Lines added straight to rec, so the editor built over them finds no reference line.
    rec.addMultiWithPosteID(1, euros(60), QString());
    rec.addMultiWithPosteID(2, euros(40), QString());
    QueuedDialogs dialogs;
    SplitEditor editor(rec, doc.deviseHdl, dialogs);
    EXPECT_FALSE(editor.hasMontantReference());
    EXPECT_TRUE(editor.canChangeDetail(0));
    // Without a reference the total follows the lines: 60 + 40 + 25 = 125, then 125 - 60 = 65,
    // with no question.
    EXPECT_EQ(editor.ADD_DETAIL(3, euros(25)), R::Done);
    EXPECT_EQ(rec.solde.values[0], 125);
    EXPECT_EQ(editor.SUPPRIMER_DETAIL(0), R::Done);
    EXPECT_EQ(rec.solde.values[0], 65);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SplitEditorTest, WhichRowsMayBeChanged)
{
    TRANSACT rec = expense(0);
    QueuedDialogs dialogs;
    SplitEditor editor(rec, doc.deviseHdl, dialogs);
    editor.transformGroupee(true, 1, euros(100));
    editor.ADD_DETAIL(2, euros(10));
    // -1 and 2 lie outside the two rows, and row 0, the reference line, may not be changed
    // directly.
    EXPECT_FALSE(editor.canChangeDetail(-1));
    EXPECT_FALSE(editor.canChangeDetail(0)) << "the reference line";
    EXPECT_TRUE(editor.canChangeDetail(1));
    EXPECT_FALSE(editor.canChangeDetail(2));
}

TEST_F(SplitEditorTest, TurningTheSplitOffAsksAndKeepsTheAmount)
{
    TRANSACT rec = expense(0);
    QueuedDialogs dialogs;
    SplitEditor editor(rec, doc.deviseHdl, dialogs);
    editor.transformGroupee(true, 1, euros(80));
    editor.ADD_DETAIL(2, euros(30));
    // Both attempts ask the same question; the no keeps both lines, the yes removes them while the
    // total stays 80, the amount the split started from.
    dialogs.answers = {false};
    EXPECT_FALSE(editor.askTransformOff());
    EXPECT_EQ(rec.nbMultis(), 2);
    dialogs.answers = {true};
    EXPECT_TRUE(editor.askTransformOff());
    EXPECT_EQ(rec.nbMultis(), 0);
    EXPECT_FALSE(editor.hasMontantReference());
    EXPECT_EQ(rec.solde.values[0], 80);
    EXPECT_EQ(dialogs.shown, QStringList({"ask kConfirm_DeleteDetail", "ask kConfirm_DeleteDetail"}));
}

// The rates changed since the lines were made, and the total's third slot was set by hand: a line
// changed with the figure it holds (its category alone, or nothing) keeps every slot as stored, and
// so does the reference line beside it; a new figure is converted at today's rates, and a line
// added, changed or deleted beside the reference takes its slots out of it or gives them back, so
// the total keeps every slot it had and the lines add up to it in each.
TEST_F(SplitEditorTest, AFigureLeftAsItWasKeepsEverySlotAsStored)
{
    struct Case {
        const char* name;
        bool reference;
        Op op;
        bool converted; // the line changed is converted at today's rates
        bool completes = false; // it takes exactly what the reference line holds, once asked
    };
    for (const Case& c :
         {Case {"a stored split, only the category changed", false, Modify {1, 5, 19.99}, false},
          Case {"beside the reference line", true, Modify {1, 5, 19.99}, false},
          Case {"a new figure", true, Modify {1, 5, 19.98}, true}, Case {"a line added", true, Add {5, 4.5}, true},
          Case {"a line deleted", true, Delete {1}, false},
          Case {"the last line added takes what is left", true, Add {5, 10.01}, false, true},
          Case {"a line changed to what is left", true, Modify {1, 5, 30}, false, true}}) {
        SCOPED_TRACE(c.name);
        doc.deviseHdl = Devise::defaultDevises();
        for (long slot = 2; slot < kDeviseSlotCount; ++slot) {
            doc.deviseHdl[slot].used = true;
            // Slots 2 to 4 go into use at 0.92 divided by the slot number.
            doc.deviseHdl[slot].convert = 0.92 / double(slot);
        }
        TRANSACT rec = expense(0);
        QueuedDialogs dialogs;
        SplitEditor made(rec, doc.deviseHdl, dialogs);
        MONTANT total = euros(30);
        // At 0.46, 30 euros would give about 65.2 in slot 2, so the hand-set 40 shows any
        // reconversion.
        total.values[2] = 40; // set in the conversions editor
        total.roundAsStored(doc.deviseHdl);
        made.transformGroupee(true, 1, total);
        // The reference line keeps 30 - 19.99 = 10.01.
        made.ADD_DETAIL(2, euros(19.99));
        EXPECT_EQ(rec.solde, total);
        SplitEditor reopened(rec, doc.deviseHdl, dialogs); // the same lines, none of them a reference
        SplitEditor& editor = c.reference ? made : reopened;
        const TRANSACT before = rec;
        // Every rate but slot 0's grows by 5%, so a figure converted again differs from the one
        // stored.
        for (long slot = 1; slot < kDeviseSlotCount; ++slot)
            doc.deviseHdl[slot].convert *= 1.05;

        const bool modify = std::holds_alternative<Modify>(c.op);
        dialogs.answers = {true}; // asked only by the line taking all that is left
        // A completing Add replaces the reference line and reports Done; a completing Modify
        // reports ReferenceDropped.
        ASSERT_EQ(apply(editor, c.op), c.completes && modify ? R::ReferenceDropped : R::Done);
        EXPECT_EQ(rec.solde, total);
        for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
            MONTANT sum;
            for (const MULTI& line : rec.multis)
                MONTANT::addMontant(sum, line.montant, sum);
            // Each slot's sum over the lines, held at two decimals, must equal the total's slot,
            // slot 2's hand-set 40 included.
            EXPECT_EQ(storedMontantValue(sum.values[size_t(slot)], 2), total.values[size_t(slot)]) << slot;
        }
        if (c.completes) {
            EXPECT_EQ(rec.multis.constLast().posteID, 5);
            continue;
        }
        if (modify) {
            EXPECT_EQ(rec.multis[1].posteID, 5);
            // The reference line stays exactly as stored unless the changed line was converted.
            EXPECT_EQ(rec.multis[0].montant == before.multis[0].montant, !c.converted);
        }
        if (c.converted) {
            const MULTI& line = std::holds_alternative<Add>(c.op) ? rec.multis.constLast() : rec.multis[1];
            // A converted line's slot 1 is its slot 0 divided by today's rate, at two decimals.
            EXPECT_EQ(line.montant.values[1], storedMontantValue(line.montant.values[0] / doc.deviseHdl[1].convert, 2));
        } else if (rec.nbMultis() == 2) {
            // An unconverted line keeps every slot; after a deletion only the reference line
            // remains, and the sums above cover it.
            EXPECT_EQ(rec.multis[1].montant, before.multis[1].montant);
        }
    }
}
