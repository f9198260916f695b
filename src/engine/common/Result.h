#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace dalvira {

// The outcome of an engine operation: ok, or the exact message text the screen shows.
class [[nodiscard]] Result
{
public:
    Result() = default;
    static Result success() { return {}; }
    static Result failure(QString message) { return Result(std::move(message)); }
    static Result cancelled()
    {
        Result r(QString{});
        r.m_cancelled = true;
        return r;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    bool wasCancelled() const { return m_cancelled; }
    const QString &message() const { return m_message; }

private:
    explicit Result(QString message) : m_failed(true), m_message(std::move(message)) {}
    bool m_failed = false;
    bool m_cancelled = false;
    QString m_message;
};

// Thrown inside an engine operation to abandon it; the transaction boundary catches it,
// rolls back and turns it into a failed Result carrying the message.
class OperationError : public std::runtime_error
{
public:
    explicit OperationError(QString message)
        : std::runtime_error(message.toStdString()), m_message(std::move(message))
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Thrown when the user cancelled a batch through the wait window.
class OperationCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "cancelled"; }
};

// The outcome of an engine read: its value, or the exact message text the screen shows.
// value() of a failed one throws OperationError with the message, so inside an engine
// operation a failed read still abandons (and rolls back) the whole event.
template <class T> class [[nodiscard]] ResultOf
{
public:
    ResultOf(const T &value) : m_value(value) {}
    ResultOf(T &&value) : m_value(std::move(value)) {}
    static ResultOf failure(QString message)
    {
        ResultOf r;
        r.m_message = std::move(message);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString &message() const { return m_message; }
    // Without the value, for callers that pass the outcome on.
    Result result() const { return ok() ? Result::success() : Result::failure(m_message); }

    const T &value() const &
    {
        if (!m_value)
            throw OperationError(m_message);
        return *m_value;
    }
    T &value() &
    {
        if (!m_value)
            throw OperationError(m_message);
        return *m_value;
    }
    T &&value() &&
    {
        if (!m_value)
            throw OperationError(m_message);
        return std::move(*m_value);
    }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

private:
    ResultOf() = default;
    std::optional<T> m_value;
    QString m_message;
};

// What the screen shows when reading the site's data failed (busy past the timeout, a damaged
// file, a disk error): a Turkish heading, then the engine's own reason for diagnosis.
inline QString readFailureMessage(const QString &reason)
{
    const QString heading = QStringLiteral("Veriler okunamadı!");
    // A failure already reported by an inner read keeps its single heading.
    if (reason.startsWith(heading))
        return reason;
    return heading + QStringLiteral("\n\r") + reason;
}

// Runs read, the reading part of an engine entry point, and turns any exception it throws
// (OperationError from the query helpers, or anything else) into a failed outcome carrying
// readFailureMessage(). read returning void or a Result gives a Result, otherwise a ResultOf
// its value.
template <class F> auto guardedRead(F &&read)
{
    using Value = std::invoke_result_t<F &>;
    constexpr bool plain = std::is_void_v<Value> || std::is_same_v<Value, Result>;
    using Outcome = std::conditional_t<plain, Result, ResultOf<Value>>;
    try {
        if constexpr (std::is_void_v<Value>) {
            read();
            return Result::success();
        } else if constexpr (std::is_same_v<Value, Result>) {
            return read();
        } else {
            return Outcome(read());
        }
    } catch (const OperationError &error) {
        return Outcome::failure(readFailureMessage(error.message()));
    } catch (const std::exception &error) {
        return Outcome::failure(readFailureMessage(QString::fromLocal8Bit(error.what())));
    }
}

} // namespace dalvira
