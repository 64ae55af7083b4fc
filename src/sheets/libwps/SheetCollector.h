/*
 * Declares the receiver of libwps's spreadsheet events and the state it keeps between them. Calls
 * must arrive in document order: styles first, then a sheet, its cells and their text. Two
 * conditions decide what is kept: being in the first sheet and being outside any aside, which
 * asideDepth_ counts. The many empty overrides are there because the interface demands them; their
 * events change no state.
 */
#pragma once
// The callbacks libwps makes while it parses, gathered into the module's plain
// cells: the first sheet's cells, their values, numbering styles and label
// alignments, and its column widths. Everything else libwps sends is ignored.
#include <librevenge/librevenge.h>

#include <map>
#include <string>

#include "sheets/WorksheetModule.h"

// A numbering style as far as a Lotus format can be told from it.
struct NumberingStyle {
    // A style of a kind not recognised keeps this value.
    int style = worksheetStyleNone;
    // -1 means that the number of decimals was not given, which differs from 0 decimals.
    int decimals = -1;
    int grouping = 0;
    // Which parts a date or time format contains. They are set from the parts of the format in any
    // order, so the order of the parts is not recorded.
    int showsDay = 0, showsMonthName = 0, showsYear = 0, showsSeconds = 0, showsAmPm = 0;
};

class SheetCollector : public librevenge::RVNGSpreadsheetInterface {
public:
    // The sink is kept by reference and not copied, so it must outlive the collector.
    explicit SheetCollector(const WorksheetModuleSink& sink) : sink_(sink) {}

    void defineSheetNumberingStyle(const librevenge::RVNGPropertyList& propList) override;
    void openSheet(const librevenge::RVNGPropertyList& propList) override;
    // sheetsOpened_ is left alone, so the sheet that follows is not taken for the first one.
    void closeSheet() override { inFirstSheet_ = false; }
    void openSheetCell(const librevenge::RVNGPropertyList& propList) override;
    void closeSheetCell() override;
    // Tabs and spaces come as calls of their own and not within insertText; without these
    // overrides the words of a cell would run together.
    void insertTab() override { appendText("\t"); }
    void insertSpace() override { appendText(" "); }
    void insertText(const librevenge::RVNGString& text) override { appendText(text.cstr()); }
    // A line break becomes a space, so two lines "Net" and "weight" give "Net weight" in one line.
    void insertLineBreak() override { appendText(" "); }
    // Notes, frames and text boxes hold text of their own, not the cell's.
    void openComment(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    // Every close must match an open. The count, unlike a flag, copes with nesting: a text box in
    // a frame gives 2, and closing the box leaves 1, so the frame's remaining text is still
    // ignored.
    void closeComment() override { --asideDepth_; }
    void openFrame(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeFrame() override { --asideDepth_; }
    void openTextBox(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeTextBox() override { --asideDepth_; }

    void setDocumentMetaData(const librevenge::RVNGPropertyList&) override {}
    void startDocument(const librevenge::RVNGPropertyList&) override {}
    void endDocument() override {}
    void definePageStyle(const librevenge::RVNGPropertyList&) override {}
    void defineEmbeddedFont(const librevenge::RVNGPropertyList&) override {}
    void openPageSpan(const librevenge::RVNGPropertyList&) override {}
    void closePageSpan() override {}
    // Headers and footers count as asides as well, since their text belongs to the page and to no
    // cell.
    void openHeader(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeHeader() override { --asideDepth_; }
    void openFooter(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeFooter() override { --asideDepth_; }
    // Rows need no handling because each cell carries its own row number.
    void openSheetRow(const librevenge::RVNGPropertyList&) override {}
    void closeSheetRow() override {}
    void defineChartStyle(const librevenge::RVNGPropertyList&) override {}
    // A chart may bring cells and text of its own; the raised depth keeps both out of the sheet's
    // cells.
    void openChart(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeChart() override { --asideDepth_; }
    // The parts of a chart need no count of their own, as openChart has already raised the depth
    // around them.
    void openChartTextObject(const librevenge::RVNGPropertyList&) override {}
    void closeChartTextObject() override {}
    void openChartPlotArea(const librevenge::RVNGPropertyList&) override {}
    void closeChartPlotArea() override {}
    void insertChartAxis(const librevenge::RVNGPropertyList&) override {}
    void openChartSerie(const librevenge::RVNGPropertyList&) override {}
    void closeChartSerie() override {}
    void defineParagraphStyle(const librevenge::RVNGPropertyList&) override {}
    void openParagraph(const librevenge::RVNGPropertyList&) override {}
    void closeParagraph() override {}
    void defineCharacterStyle(const librevenge::RVNGPropertyList&) override {}
    // Only the formatting of a span or link is dropped. The text within it still comes through
    // insertText and joins the cell.
    void openSpan(const librevenge::RVNGPropertyList&) override {}
    void closeSpan() override {}
    void openLink(const librevenge::RVNGPropertyList&) override {}
    void closeLink() override {}
    void defineSectionStyle(const librevenge::RVNGPropertyList&) override {}
    void openSection(const librevenge::RVNGPropertyList&) override {}
    void closeSection() override {}
    // A field adds nothing to the cell's text.
    void insertField(const librevenge::RVNGPropertyList&) override {}
    void openOrderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void openUnorderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void closeOrderedListLevel() override {}
    void closeUnorderedListLevel() override {}
    void openListElement(const librevenge::RVNGPropertyList&) override {}
    void closeListElement() override {}
    void openFootnote(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void closeFootnote() override { --asideDepth_; }
    void insertBinaryObject(const librevenge::RVNGPropertyList&) override {}
    // This is a table within text, not the sheet's grid, so its content counts as an aside. Its
    // rows and cells below need no handling, as the depth stays raised until closeTable.
    void openTable(const librevenge::RVNGPropertyList&) override { ++asideDepth_; }
    void openTableRow(const librevenge::RVNGPropertyList&) override {}
    void closeTableRow() override {}
    void openTableCell(const librevenge::RVNGPropertyList&) override {}
    void closeTableCell() override {}
    void insertCoveredTableCell(const librevenge::RVNGPropertyList&) override {}
    void closeTable() override { --asideDepth_; }
    void openGroup(const librevenge::RVNGPropertyList&) override {}
    void closeGroup() override {}
    void defineGraphicStyle(const librevenge::RVNGPropertyList&) override {}
    void drawRectangle(const librevenge::RVNGPropertyList&) override {}
    void drawEllipse(const librevenge::RVNGPropertyList&) override {}
    void drawPolygon(const librevenge::RVNGPropertyList&) override {}
    void drawPolyline(const librevenge::RVNGPropertyList&) override {}
    void drawPath(const librevenge::RVNGPropertyList&) override {}
    void drawConnector(const librevenge::RVNGPropertyList&) override {}
    void insertEquation(const librevenge::RVNGPropertyList&) override {}

private:
    // The single way by which text reaches a cell; it drops whatever comes outside a cell or
    // inside an aside.
    void appendText(const char* text);

    const WorksheetModuleSink& sink_;
    // Styles by their libwps name, kept for the collector's whole life, so cells can refer to them
    // at any later point.
    std::map<std::string, NumberingStyle> styles_;
    int sheetsOpened_ = 0;
    bool inFirstSheet_ = false;
    // True from a cell's opening to its closing, and only for a cell that will be passed to the
    // sink.
    bool inCell_ = false;
    // Asides open at present; 0 means that text and cells belong to the sheet itself.
    int asideDepth_ = 0;
    // The cell being gathered. Its text and formula are plain pointers into the two strings below,
    // set when the cell closes, so those strings must stay unchanged while the sink reads it.
    WorksheetModuleCell cell_{};
    std::string text_;
    std::string formula_;
};
