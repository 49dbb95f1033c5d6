#pragma once

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace plimsy {

// Holds the place of a panel that a later version fills in, at its size.
class PlaceholderPane : public QFrame
{
    Q_OBJECT

public:
    PlaceholderPane(const QString &name, int fixedHeight, QWidget *parent) : QFrame(parent)
    {
        setObjectName(QStringLiteral("placeholderPane"));
        setAttribute(Qt::WA_StyledBackground);
        if (fixedHeight > 0)
            setFixedHeight(fixedHeight);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(name, this);
        label->setObjectName(QStringLiteral("placeholderLabel"));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
};

} // namespace plimsy
