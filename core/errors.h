#pragma once
// Errors raised by the core and the windows. Each carries the exact text the user
// sees in the error box (UTF-8). An error ends the running event handler at the
// point where it was raised; what was computed before stays in place.

#include <stdexcept>
#include <string>
#include <string_view>

namespace mirvel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// "'<text>' is not a valid floating point value"
[[noreturn]] void RaiseNotAFloat(std::string_view text);
// "'<text>' is not a valid integer value"
[[noreturn]] void RaiseNotAnInteger(std::string_view text);
// "Floating point division by zero"
[[noreturn]] void RaiseDivisionByZero();
// "Floating point overflow"
[[noreturn]] void RaiseOverflow();
// "Invalid floating point operation"
[[noreturn]] void RaiseInvalidOperation();

inline constexpr std::string_view kVertexCountRangeText =
    "Количество вершин хода должно быть от 1 до 24.";
// What the user sees of an exception that carries no text (none of ours: a fault of a
// library or of the program itself).
inline constexpr std::string_view kUnknownErrorText = "Внутренняя ошибка программы.";
inline constexpr std::string_view kTiePointsCoincideText =
    "Пункты A и B совпадают: дирекционный угол линии AB не определён.";
inline constexpr std::string_view kEndPointsCoincideText =
    "Пункты C и D совпадают: дирекционный угол линии CD не определён.";
inline constexpr std::string_view kEndPointsMissingText =
    "Разомкнутый ход: не заданы координаты пунктов C и D.";
inline constexpr std::string_view kZeroPerimeterText =
    "Периметр хода равен нулю: невязку приращений нельзя распределить пропорционально "
    "длинам сторон.";

// Why a least-squares adjustment gives no result.
inline constexpr std::string_view kLsqNoRedundancyText =
    "Уравнивание по МНК невозможно: избыточных измерений нет (r = 0), точность пунктов "
    "оценить не по чему.";
inline constexpr std::string_view kLsqTooFewObservationsText =
    "Уравнивание по МНК невозможно: измерений меньше, чем неизвестных координат.";
inline constexpr std::string_view kLsqSingularText =
    "Уравнивание по МНК невозможно: измерения не определяют положение пунктов (система "
    "нормальных уравнений вырождена).";
inline constexpr std::string_view kLsqCoincidentPointsText =
    "Уравнивание по МНК невозможно: два пункта хода совпадают, направление между ними не "
    "определено.";
inline constexpr std::string_view kLsqNotConvergedText =
    "Уравнивание по МНК невозможно: итерации не сходятся.";
inline constexpr std::string_view kLsqBadSigmaText =
    "Уравнивание по МНК невозможно: средняя квадратическая ошибка измерения должна быть "
    "больше нуля.";
inline constexpr std::string_view kLsqShapeText =
    "Уравнивание по МНК невозможно: число углов или сторон не соответствует числу пунктов "
    "хода.";

}  // namespace mirvel
