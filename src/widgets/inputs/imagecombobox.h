#pragma once
// The value picker: a combo box whose items carry a value (what callers read), a description (what the
// list shows) and an integer tag (the kind of entry, such as 7000 head office or 5000 branch).

#include <QComboBox>
#include <QString>

namespace kv {

class ImageComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    static constexpr int ValueRole = Qt::UserRole + 1;
    static constexpr int TagRole = Qt::UserRole + 2;

    explicit ImageComboBox(QWidget *parent = nullptr);

    int addImageItem(const QString &value, const QString &description, int tag = 0);
    QString itemValue(int row) const;
    int itemTag(int row) const;
    // The current item's value; empty when nothing is selected.
    QString value() const;
    // Selects the first item of that value; false (selection unchanged) when none has it.
    bool setValue(const QString &value);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};

} // namespace kv
