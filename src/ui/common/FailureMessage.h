#pragma once

#include "common/Prompt.h"

namespace dalvira {

// Shows the message of a failed engine outcome (a Result or a ResultOf) as an error and
// gives true, so the screen ends the operation there; a cancelled one ends it silently.
//     const ResultOf<qint64> first = FlatRegister(db).neighbour(0, FlatRegister::Move::First);
//     if (showIfFailed(m_app.prompt(), kCaption, first))
//         return;
template <class Outcome>
bool showIfFailed(Prompt &prompt, const QString &caption, const Outcome &outcome)
{
    if (outcome.ok())
        return false;
    if constexpr (requires { outcome.wasCancelled(); }) {
        if (outcome.wasCancelled())
            return true;
    }
    prompt.error(caption, outcome.message());
    return true;
}

} // namespace dalvira
