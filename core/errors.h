#pragma once
// Errors raised by the core and the windows. Each carries the exact text the user
// sees in the error box (UTF-8). An error ends the running event handler at the
// point where it was raised; what was computed before stays in place.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirvel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// A text that is not the number asked for. It keeps what was typed, so that the
// window, grid or file that knows where the text stands can name that place.
enum class NumberKind { Real, Integer };

class NumberTextError : public Error {
 public:
  // separator: the user's decimal separator, for the example of a number to type.
  // place: where the text stands, as FieldPlace or CellPlace give it; empty for none.
  NumberTextError(NumberKind kind, std::string_view typed, std::string_view separator,
                  std::string_view place = {});
  NumberKind Kind() const { return kind_; }
  const std::string& Typed() const { return typed_; }
  // The same error said of a place: "В поле «X точки» не число: «96x». ..."
  NumberTextError InPlace(std::string_view place) const;

 private:
  NumberKind kind_;
  std::string typed_;
  std::string separator_;
};

// The place of a text for NumberTextError::InPlace: "В поле «X точки»".
std::string FieldPlace(std::string_view field);
// "В строке 3 графы «Секунды»"; the row as the grid labels it ("3", "B").
std::string CellPlace(std::string_view row, std::string_view column);

// "<typed>" as a message quotes it: at most kShownTextLength characters, "…" after a
// longer one.
std::string QuotedTyped(std::string_view typed);
inline constexpr std::size_t kShownTextLength = 40;

// Raise a NumberTextError without a place.
[[noreturn]] void RaiseNotAFloat(std::string_view text, std::string_view separator);
[[noreturn]] void RaiseNotAnInteger(std::string_view text, std::string_view separator);

// A fault of the arithmetic: a division by zero, a result beyond the range of a double,
// an operation without a result (0/0, the root of a negative number, a whole number
// beyond 64 bits). The text says so in general; Computing says what was computed
// and what the user can change.
enum class ArithmeticFault { DivisionByZero, Overflow, InvalidOperation };

class ArithmeticError : public Error {
 public:
  explicit ArithmeticError(ArithmeticFault fault);
  ArithmeticFault Fault() const { return fault_; }

 private:
  ArithmeticFault fault_;
};

[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOperation();

// "Деление на ноль при вычислении <what>. <advice>"
std::string ArithmeticText(ArithmeticFault fault, std::string_view what, std::string_view advice);

// What was being computed when an arithmetic fault struck (a genitive: "координат
// хода") and what the user can change about it.
struct Computation {
  std::string_view what;
  std::string_view advice;
};
inline constexpr Computation kAdjustmentComputation{
    "координат хода",
    "Проверьте измеренные углы, проложения и координаты пунктов A и B: одно из чисел "
    "слишком велико или ход вырожден."};
inline constexpr Computation kPlanComputation{
    "плана", "Введите координаты точки ближе к ходу или выберите другой масштаб."};
inline constexpr Computation kStakeOutComputation{
    "выноса точки", "Выберите две несовпадающие вершины хода или другой способ выноса."};

// Runs body; an arithmetic fault inside it becomes an Error that names the computation
// and what the user can change. The innermost call names it: the Error it raises is no
// longer an ArithmeticError.
template <class Body>
auto Computing(const Computation& computation, Body&& body) {
  try {
    return body();
  } catch (const ArithmeticError& error) {
    throw Error(ArithmeticText(error.Fault(), computation.what, computation.advice));
  }
}

// The message of a file that could not be read, for a system error number.
std::string ReadFailureText(int errorNumber);

// What the user sees when memory runs out.
inline constexpr std::string_view kOutOfMemoryText =
    "Не хватает памяти для этого действия. Закройте другие программы и повторите его.";
// The user's text of any exception: ours carry it, running out of memory has
// kOutOfMemoryText, and another library's (in English, or none) kUnknownErrorText.
std::string ErrorMessage(const std::exception& error);

// A vertex count outside 1 ... 24: as the computation finds it in the store, and as
// typed ("Количество вершин хода должно быть целым числом от 1 до 24, введено «5000,00».").
inline constexpr std::string_view kVertexCountRangeText =
    "Количество вершин хода должно быть от 1 до 24.";
std::string VertexCountRangeText(std::string_view typed);

// A grid step of the plan that is no whole number of metres from 1 up.
std::string GridStepText(std::string_view typed);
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
