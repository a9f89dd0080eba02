#pragma once
// The hand-over of a data set's texts to the traverse store: an empty text counts as
// "0", and the texts are converted in the order the data-entry window lists them (the
// tie angle, A, B, the vertex count, then the rows), so the first text that does not
// convert is the one reported. The window and the command line both hand over
// through here; only Qt Core is used.

#include <QString>
#include <array>
#include <functional>
#include <string_view>

#include "core/traverse_store.h"
#include "dataset/source_data_file.h"

namespace mirvel {

// The fields of the eight header texts and the grid's four columns, as a message
// names the place of a text that is no number ("В поле «Xa»", "В строке 3 графы
// «Измеренный угол, секунды»").
inline constexpr const char* kHeaderFieldNames[kSourceHeaderLines] = {"Привязочный угол, градусы",
                                                                      "Привязочный угол, минуты",
                                                                      "Привязочный угол, секунды",
                                                                      "Xa",
                                                                      "Ya",
                                                                      "Xb",
                                                                      "Yb",
                                                                      "Количество вершин хода"};
inline constexpr const char* kGridColumnNames[kSourceLinesPerRow] = {
    "Измеренный угол, градусы", "Измеренный угол, минуты", "Измеренный угол, секунды",
    "Проложение"};

// "В строке 3 графы «Измеренный угол, секунды»": grid row 1 ... n, labelled for the
// kind of traverse, and column 1 ... 4.
std::string GridCellPlace(int row, int n, TraverseKind kind, int column);

// The text an empty field or cell is completed with before conversion: "0" for an
// empty text, the text itself otherwise (a reference to it, so a long-lived one).
const QString& CompletedText(const QString& text);
// The same for a file's UTF-8 text.
std::string_view CompletedText(std::string_view text);

// The texts of grid row 1 ... N, column 1 ... 4 (degrees, minutes, seconds, distance).
using RowTexts = std::function<QString(int row, int column)>;

// Converts into the store, each text completed as CompletedText completes it: the
// eight header texts in file order (tie angle degrees,
// minutes, seconds, X and Y of A, X and Y of B, the vertex count), then rows 1 ... N.
// The distance column is half a row down: row i < N holds side i, row N (B) side 0.
// Raises the conversion error of the first bad text, said of its field or cell (the
// rows labelled as the kind of traverse in the store's settings labels them), or the
// count's range error, as a SourceTextError naming the file line of that text, with everything
// converted before it kept in the store.
void StoreTexts(const std::array<QString, kSourceHeaderLines>& header, const RowTexts& rows,
                TraverseStore& store);

// A data set read from a file, handed over as the window hands over the same texts
// after loading them: empty texts completed, then converted; its settings (the rule
// for the linear misclosure, ...) go with it, once every text has converted.
void StoreSourceData(const SourceData& data, TraverseStore& store);

}  // namespace mirvel
