/*
 * Wires a QTimer to run the given callback once per start.
 */
#include "qt_one_shot_timer.h"

namespace plimsy {

QtOneShotTimer::QtOneShotTimer(std::function<void()> onTimeout)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
}

} // namespace plimsy
