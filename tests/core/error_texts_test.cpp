// Every message the core can give, as the user reads it: in Russian, saying what is
// wrong and what to do, and naming the field, the cell or the computation.

#include "core/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// The Latin words a message may hold: the fields' labels as the windows show them, and
// lines named by their points. Units and file names would be allowed too; none of these
// texts has one.
const char* const kAllowedLatinWords[] = {"Xa", "Ya", "Xb", "Yb", "Xc",
                                          "Yc", "Xd", "Yd", "AB", "CD"};

// The message with what the user typed (between « and ») taken out.
std::string WithoutQuotes(const std::string& text) {
  static constexpr std::string_view kOpen = "«";
  static constexpr std::string_view kClose = "»";
  std::string plain;
  std::size_t from = 0;
  for (std::size_t open; (open = text.find(kOpen, from)) != std::string::npos;) {
    const std::size_t close = text.find(kClose, open + kOpen.size());
    if (close == std::string::npos) break;
    plain.append(text, from, open + kOpen.size() - from);
    from = close;
  }
  return plain.append(text, from);
}

// The first Latin word of two letters or more that is not allowed, or "".
std::string ForeignWord(const std::string& text) {
  const std::string plain = WithoutQuotes(text);
  const auto latin = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (std::size_t at = 0; at < plain.size();) {
    if (!latin(plain[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < plain.size() && latin(plain[end])) ++end;
    const std::string word = plain.substr(at, end - at);
    at = end;
    if (word.size() < 2) continue;
    bool allowed = false;
    for (const char* ok : kAllowedLatinWords) allowed = allowed || word == ok;
    if (!allowed) return word;
  }
  return {};
}

struct TextCase {
  const char* name;
  std::string text;
  const char* expected;  // the whole text, or nullptr where only the rules are checked
};

std::vector<TextCase> Cases() {
  SeparatorScope comma(",");
  const auto what = [](auto raise) { return ErrorText(raise); };
  const NumberTextError real(NumberKind::Real, "96x", ",");
  const NumberTextError integer(NumberKind::Integer, "5,5", ",");
  const NumberTextError blank(NumberKind::Real, "  ", ",");
  return {
      {"real", real.what(), "Не число: «96x». Введите число, например 9590,70."},
      {"real_in_a_field", real.InPlace(FieldPlace("X точки")).what(),
       "В поле «X точки» не число: «96x». Введите число, например 9590,70."},
      {"real_in_a_cell", real.InPlace(CellPlace("3", "Измеренный угол, секунды")).what(),
       "В строке 3 графы «Измеренный угол, секунды» не число: «96x». Введите число, например "
       "9590,70."},
      {"real_under_a_point_locale", NumberTextError(NumberKind::Real, "a", ".").what(),
       "Не число: «a». Введите число, например 9590.70."},
      {"nothing_typed", blank.InPlace(FieldPlace("Xa")).what(),
       "В поле «Xa» нет числа. Введите число, например 9590,70."},
      {"integer", integer.what(), "Не целое число: «5,5». Введите целое число, например 12."},
      {"integer_in_a_field", integer.InPlace(FieldPlace("Шаг сетки")).what(),
       "В поле «Шаг сетки» не целое число: «5,5». Введите целое число, например 12."},
      {"long_text_cut", NumberTextError(NumberKind::Real, std::string(50, 'z'), ",").what(),
       nullptr},
      {"vertex_count", VertexCountRangeText("5000,00"),
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «5000,00»."},
      {"vertex_count_in_store", std::string(kVertexCountRangeText), nullptr},
      {"grid_step", GridStepText("00"), nullptr},
      {"division_by_zero", what([] { RaiseDivisionByZero(); }), nullptr},
      {"overflow", what([] { RaiseOverflow(); }), nullptr},
      {"invalid_operation", what([] { RaiseInvalidOperation(); }), nullptr},
      {"adjustment", what([] { Computing(kAdjustmentComputation, [] { RaiseOverflow(); }); }),
       nullptr},
      {"plan", what([] { Computing(kPlanComputation, [] { RaiseInvalidOperation(); }); }), nullptr},
      {"stake_out", what([] { Computing(kStakeOutComputation, [] { RaiseDivisionByZero(); }); }),
       "Деление на ноль при вычислении выноса точки. Выберите две несовпадающие вершины хода "
       "или другой способ выноса."},
      {"file_not_found", ReadFailureText(ENOENT), nullptr},
      {"file_access_denied", ReadFailureText(EACCES), nullptr},
      {"file_is_a_folder", ReadFailureText(EISDIR), nullptr},
      {"file_name", ReadFailureText(ENAMETOOLONG), nullptr},
      {"too_many_files", ReadFailureText(EMFILE), nullptr},
      {"disk_full", ReadFailureText(ENOSPC), nullptr},
      {"input_output", ReadFailureText(EIO), nullptr},
      {"out_of_memory", std::string(kOutOfMemoryText), nullptr},
      {"unknown", std::string(kUnknownErrorText), nullptr},
      {"tie_points", std::string(kTiePointsCoincideText), nullptr},
      {"end_points", std::string(kEndPointsCoincideText), nullptr},
      {"end_points_missing", std::string(kEndPointsMissingText), nullptr},
      {"zero_perimeter", std::string(kZeroPerimeterText), nullptr},
      {"lsq_redundancy", std::string(kLsqNoRedundancyText), nullptr},
      {"lsq_observations", std::string(kLsqTooFewObservationsText), nullptr},
      {"lsq_singular", std::string(kLsqSingularText), nullptr},
      {"lsq_coincident", std::string(kLsqCoincidentPointsText), nullptr},
      {"lsq_convergence", std::string(kLsqNotConvergedText), nullptr},
      {"lsq_sigma", std::string(kLsqBadSigmaText), nullptr},
      {"lsq_shape", std::string(kLsqShapeText), nullptr},
  };
}

// Whether the UTF-8 text starts with a capital Cyrillic letter (А ... Я: D0 90 ... D0 AF;
// Ё: D0 81).
bool StartsWithCapital(const std::string& text) {
  if (text.size() < 2 || static_cast<unsigned char>(text[0]) != 0xD0) return false;
  const auto second = static_cast<unsigned char>(text[1]);
  return (second >= 0x90 && second <= 0xAF) || second == 0x81;
}

TEST(ErrorTexts, RussianSentencesWithoutForeignWords) {
  for (const TextCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    if (c.expected != nullptr) {
      EXPECT_EQ(c.text, c.expected);
    }
    EXPECT_EQ(ForeignWord(c.text), "") << c.text;
    // A sentence in Russian: a capital Cyrillic letter first, a full stop last.
    EXPECT_TRUE(StartsWithCapital(c.text)) << c.text;
    ASSERT_FALSE(c.text.empty());
    EXPECT_EQ(c.text.back(), '.') << c.text;
  }
}

TEST(ErrorTexts, ArithmeticFaultsSayWhatToDo) {
  // Generic, and inside a computation, which the innermost Computing names.
  for (const auto& [name, text] : {
           std::pair{"generic", ErrorText([] { RaiseDivisionByZero(); })},
           std::pair{"named", ErrorText([] {
                       Computing(kPlanComputation,
                                 [] { Computing(kStakeOutComputation, [] { RaiseOverflow(); }); });
                     })},
       }) {
    SCOPED_TRACE(name);
    EXPECT_NE(text.find(" при вычислении"), std::string::npos) << text;
    EXPECT_TRUE(text.find("Проверьте") != std::string::npos ||
                text.find("Выберите") != std::string::npos ||
                text.find("Введите") != std::string::npos)
        << text;
  }
  EXPECT_EQ(ErrorText([] {
              Computing(kPlanComputation,
                        [] { Computing(kStakeOutComputation, [] { RaiseOverflow(); }); });
            }),
            "Слишком большое число при вычислении выноса точки. Выберите две несовпадающие "
            "вершины хода или другой способ выноса.");
}

TEST(ErrorTexts, LongTypedTextIsCutBetweenCharacters) {
  // Forty Cyrillic letters (two bytes each) and more: cut after the fortieth, never
  // inside one.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "ж";
  const std::string typed = forty + "жжжжж";
  EXPECT_EQ(QuotedTyped(typed), "«" + forty + "…»");
  EXPECT_EQ(QuotedTyped(forty), "«" + forty + "»");
}

}  // namespace
}  // namespace mirvel
