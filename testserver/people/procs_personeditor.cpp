// The person editor's procedures over the people screen's staff set, and the image store on the HTTP side:
//   "CS07_15_V01" / "CS06_54_V01" one person's record; "CS07_06_V01" / "CS06_51_V01" login ID free ("Y");
//   "CS07_07_V01" / "CS06_50_V01" employee number free in the store; "CS07_18_V03" / "CS06_52_V01" a new
//   person (answers its code as C_0), "CS07_19_V03" / "CS06_55_V01" a change; "CS07_16_V01" / "CS06_56_V01"
//   pay terms and the rider's daily deductions, "CS07_20_V01" / "CS06_57_V01" their save, "CS07_10_V01"
//   (change "1" or delete "0") and "CS07_11_V01" (insert) of one deduction; "CS07_17_V01" / "CS07_21_V02"
//   delivery settings; "CS07_08_V01" / "CS06_53_V01" the photo path, "CS07_09_V01" a document path
//   (register "1", remove "0"), "CS07_14_V02" the documents. The deduction groups the editor offers
//   ("CS07_28_V01" / "CS07_30_V01") come from procs_deduct.cpp, which also keeps each rider's one group
//   record (the first rider sits in the stopped group 13).
// HTTP: "/linkage/fileUpload.asp" (standard multipart body; "Y│path", "N│..." over 500 KB),
// "/linkage/fileDelete.asp" and "/img?f=path" (the stored files, plus a corrupt and a non-image file).

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_deduct.h"

#include <QDate>
#include <QRegularExpression>

// Answers a person editor's requests by reading positional request values, working on the shared
// Dataset inside data.locked, and returning a reply. A person's data lies in two places: columns
// of the staff row, and loose values under keys of the form ped/code/field; the load functions
// merge the two and fill in defaults for values not saved yet. Handlers that depend on the sample
// records call seed first, which does its work once per Dataset. Files take a separate path:
// upload stores bytes under "img:" plus a new path and returns that path, savePhoto or
// saveDocument can then record it against a person, and download and removeFile go by the path
// alone.
void kvtsEnsurePeopleStaff(kvts::Dataset &data);

namespace {

using kvts::Dataset;
using kvts::Reply;
using kvts::Request;

const QString tEditorStaff = QStringLiteral("ppl_staff");
// The handlers below address these columns by bare index 0 to 5, so inserting a column means
// changing the insert, change and load functions together.
const QString tDeduct = QStringLiteral("ped_deduct"); // no, code, name code, amount, start, end
// Column 0 is what a removal goes by and column 1 is what a listing filters on.
const QString tDocs = QStringLiteral("ped_docs");     // seq, code, path, thumb, doc code
// 512000 bytes, measured on the file part's body alone; a file of exactly this size is still
// accepted.
constexpr qsizetype kMaxUpload = 500 * 1024;

// Columns of the staff set (procs_people.cpp).
enum EditorStaff
{
    // The values are indexes into a row owned by another source file, so they must move with it.
    // Columns without a name here are left as they are, except 8 and 11, which savePerson fills by
    // number for a new person.
    S_BR = 0,
    S_ST = 1,
    S_KIND = 2,
    S_ENO = 3,
    S_CODE = 4,
    S_ID = 5,
    S_NAME = 6,
    S_PHONE = 7,
    S_STATUS = 9,
    S_MONEY = 10,
    S_HIRE = 13,
    S_PHOTO = 14,
    S_BANK = 22,
    S_ACCOUNT = 23,
    // One past the last named column, used as the length of a newly built row, so that S_ACCOUNT
    // (23) is still a valid index.
    S_COUNT = 24
};

// Builds the name under which a value outside the staff row is kept: code "W90001" and field
// "auth" give "ped/W90001/auth". Load and save must pass the same field name, otherwise the load
// falls back to its default.
QString key(const QString &code, const char *field)
{
    return QStringLiteral("ped/") + code + QLatin1Char('/') + QString::fromLatin1(field);
}

// Success with OUT_ROW1 present even when there are no rows, so "nothing found" reaches the client
// as result "1" with an empty array and not as a refusal.
Reply ok(const QJsonArray &rows = {})
{
    QJsonObject o = kvts::result(QStringLiteral("1"));
    o.insert(QStringLiteral("OUT_ROW1"), rows);
    return Reply::single(o);
}

// Result "0" with a message for the user. Handlers return it before they write anything, so a
// refused request leaves the records as they were.
Reply refuse(const QString &msg)
{
    return Reply::result(QStringLiteral("0"), msg);
}

// Makes sure the staff set exists before searching it, so callers may use it without calling seed.
// The returned row is used for reading; changes go through updateRows.
std::optional<Dataset::Row> staffRow(Dataset &data, const QString &code)
{
    kvtsEnsurePeopleStaff(data);
    return data.findRow(tEditorStaff, S_CODE, code);
}

// Puts down the sample files, documents and delivery settings once. Its callers already hold
// data.locked, which keeps the test of the flag and the setting of it together.
void seed(Dataset &data)
{
    if (data.hasValue(QStringLiteral("ped/seeded")))
        return;
    // Set before the work, so later calls return at once and a sample file or document that a
    // client has removed does not come back.
    data.setValue(QStringLiteral("ped/seeded"), QStringLiteral("1"));
    // The "img:" prefix is the one upload, removeFile and download use; a file stored without it
    // could not be fetched.
    const auto file = [&](const QString &path, const QByteArray &bytes) {
        data.setExtra(QStringLiteral("img:") + path, bytes);
    };
    file(QStringLiteral("seed/photo.png"),
         QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAABAAAAAMCAIAAADkharWAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAAF0lEQVQokW"
                                "M8k2bMQApgIkn1qIYRpAEAT9QBff1afdoAAAAASUVORK5CYII="));
    file(QStringLiteral("seed/contract.jpg"),
         QByteArray::fromBase64(
             "/9j/4AAQSkZJRgABAQEAYABgAAD/"
             "2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/"
             "2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/"
             "wAARCAAMABADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/"
             "8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0"
             "RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NX"
             "W19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/"
             "8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5Ok"
             "NERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tP"
             "U1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwBKKKK+ZPsT/9k="));
    file(QStringLiteral("seed/consent.gif"),
         QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
    file(
        QStringLiteral("seed/idcard.bmp"),
        QByteArray::fromBase64(
            "Qk12AgAAAAAAADYAAAAoAAAAEAAAAAwAAAABABgAAAAAAEACAADEDgAAxA4AAAAAAAAAAAAAM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2"
            "bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bM"
            "M2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2"
            "bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bM"
            "M2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2"
            "bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bM"
            "M2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2"
            "bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bMM2bM"));
    // Begins with the genuine eight-byte PNG signature followed by plain text, so a check of the
    // first bytes accepts it while decoding fails.
    file(QStringLiteral("seed/corrupt.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n-- cut short --"));
    file(QStringLiteral("seed/readme.txt"), QByteArrayLiteral("not a picture"));
    // Needed before the loop: the flag is already set, so if the staff rows were missing now, no
    // rider would ever receive the sample documents.
    kvtsEnsurePeopleStaff(data);
    // The first rider of the list carries two documents and a stopped group.
    for (const Dataset::Row &r : data.rows(tEditorStaff))
        if (r.value(S_KIND) == QLatin1String("W")) {
            const QString code = r.value(S_CODE);
            data.setRows(tDocs, {{QStringLiteral("1"), code, QStringLiteral("seed/contract.jpg"),
                                  QStringLiteral("seed/contract_s.jpg"), QStringLiteral("4")},
                                 {QStringLiteral("2"), code, QStringLiteral("seed/consent.gif"),
                                  QStringLiteral("seed/consent_s.gif"), QStringLiteral("5")}});
            // Ten fields separated by "|", the same count that saveDvry writes and loadDvry sends.
            // The group is not among them; it is read through riderGroupNo.
            data.setValue(key(code, "dvry"), QStringLiteral("Y|00000450|3|5|1|0|2|10|Y|N"));
            break;
        }
}

// Builds one positional row: 17 cells for an employee, 25 for a rider. Cells 14 to 16 change
// meaning with the kind: bank, account and money for a rider, but photo, an empty cell and status
// for an employee. The client reads by position, so cells may not be inserted or reordered. The
// kind comes from the procedure called, not from the row's S_KIND.
Reply loadPerson(const Request &req, Dataset &data, bool rider)
{
    return data.locked([&] {
        seed(data);
        const auto r = staffRow(data, req.value(0));
        if (!r)
            return ok();
        const QString c = r->value(S_CODE);
        // Reads a value savePerson keeps outside the staff row. The fallback serves people who
        // were never saved through the editor; "auth" falls back to the phone and "real" to the
        // staff name.
        const auto v = [&](const char *f, const QString &fallback = {}) { return data.value(key(c, f), fallback); };
        QStringList row{r->value(S_ST),
                        QString(),
                        c,
                        r->value(S_ID),
                        v("pass", QStringLiteral("1234")),
                        r->value(S_NAME),
                        r->value(S_ENO),
                        v("auth", r->value(S_PHONE)),
                        r->value(S_PHONE),
                        v("birth", QStringLiteral("900101")),
                        v("sex", QStringLiteral("M")),
                        r->value(S_HIRE),
                        v("retire"),
                        v("addr", QStringLiteral("서울시 데모구")),
                        rider ? v("cbank", QStringLiteral("04")) : r->value(S_PHOTO),
                        rider ? r->value(S_ACCOUNT) : QString(),
                        rider ? r->value(S_MONEY) : r->value(S_STATUS)};
        // The rider's eight extra cells, appended as 17 to 24. The photo and status move here
        // because their employee positions are taken by bank and money.
        if (rider)
            row << QStringLiteral("50000") << r->value(S_PHOTO) << QString() << r->value(S_STATUS)
                << QStringLiteral("4") << QStringLiteral("18") << v("jumin", QStringLiteral("9001011234567"))
                << v("real", r->value(S_NAME));
        return ok(kvts::objectRows({row}));
    });
}

// The result is "1" whether or not the ID is free; the verdict is the "Y" or "N" in the third
// argument, with a message only when it is taken. The search covers all stores, unlike enoFree.
Reply idFree(const Request &req, Dataset &data)
{
    return data.locked([&] {
        kvtsEnsurePeopleStaff(data);
        const bool taken = data.findRow(tEditorStaff, S_ID, req.value(0)).has_value();
        return Reply::result(QStringLiteral("1"), taken ? QStringLiteral("이미 사용중인 아이디입니다.") : QString(),
                             taken ? QStringLiteral("N") : QStringLiteral("Y"));
    });
}

// The first value is the store and the second the number, so two stores may both use number 100
// and neither blocks the other.
Reply enoFree(const Request &req, Dataset &data)
{
    return data.locked([&] {
        kvtsEnsurePeopleStaff(data);
        bool taken = false;
        for (const Dataset::Row &r : data.findRows(tEditorStaff, S_ST, req.value(0)))
            taken = taken || r.value(S_ENO) == req.value(1);
        return Reply::result(QStringLiteral("1"), taken ? QStringLiteral("이미 사용중인 사번입니다.") : QString(),
                             taken ? QStringLiteral("N") : QStringLiteral("Y"));
    });
}

// New: user, store, id, pass, name, eno, auth, phone, birth, sex, hire, retire, addr [, bank, "", jumin, real].
// Change: user, code, status, store, pass, name, ... as above without the id and the bank.
Reply savePerson(const Request &req, Dataset &data, bool rider, bool isNew)
{
    return data.locked([&] {
        seed(data);
        const QStringList v = req.values;
        // A rider has 17 values both ways: a new one sends 13 + bank, blank, jumin, real = 17, a
        // change sends 14 + blank, jumin, real = 17. An employee has no tail, hence 13 or 14.
        const int expected = rider ? 17 : (isNew ? 13 : 14);
        if (v.size() != expected)
            return refuse(QStringLiteral("값의 개수가 맞지 않습니다."));
        // Starts at 1 because value 0 is the user, which is not used here.
        int i = 1;
        // A new person starts with status "1"; a change overwrites this with the status it was
        // sent.
        QString code, status = QStringLiteral("1");
        if (!isNew) {
            code = v.value(i++);
            status = v.value(i++);
        }
        const QString st = v.value(i++);
        if (st.isEmpty())
            return refuse(QStringLiteral("가맹점이 없습니다."));
        // Read for a new person only. A change request has no ID value, so reading one there would
        // shift all the later fields by one.
        QString id;
        if (isNew)
            id = v.value(i++);
        // Each declarator is a full expression, so the i++ steps run strictly left to right.
        // Moving them into the arguments of a single function call would lose that guarantee and
        // could mix up the fields.
        const QString pass = v.value(i++), name = v.value(i++), eno = v.value(i++), auth = v.value(i++),
                      phone = v.value(i++), birth = v.value(i++), sex = v.value(i++), hire = v.value(i++),
                      retire = v.value(i++), addr = v.value(i++);
        if (isNew) {
            kvtsEnsurePeopleStaff(data);
            // The number is zero-padded to four digits behind the prefix: 7 gives "W90007" for a
            // rider and "E90007" for an employee. Both kinds draw on one counter, so a number used
            // for a rider is not used again for an employee.
            const qint64 n = data.nextNumber(QStringLiteral("ped/next"), 1);
            code = (rider ? QStringLiteral("W9") : QStringLiteral("E9")) +
                   QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            // The request names only the store, so S_BR is copied from people already there. With
            // several matches the last one wins; in a store without staff it stays empty.
            QString br;
            for (const Dataset::Row &r : data.findRows(tEditorStaff, S_ST, st))
                br = r.value(S_BR);
            // Holds what is fixed at creation. Name, phone and hire date are still empty here and
            // come from the shared update below, so the row must be appended before that runs.
            Dataset::Row row(S_COUNT);
            row[S_BR] = br;
            row[S_ST] = st;
            row[S_KIND] = rider ? QStringLiteral("W") : QStringLiteral("E");
            row[S_ENO] = eno;
            row[S_CODE] = code;
            row[S_ID] = id;
            row[S_STATUS] = status;
            row[8] = QStringLiteral("0.0000");
            row[S_MONEY] = QStringLiteral("0");
            row[11] = QStringLiteral("1");
            data.appendRow(tEditorStaff, row);
        } else if (!staffRow(data, code)) {
            return refuse(QStringLiteral("없는 코드입니다."));
        }
        // Runs for new and changed people alike. The login ID is absent because a change does not
        // carry one.
        data.updateRows(tEditorStaff, S_CODE, code, [&](Dataset::Row &r) {
            r[S_NAME] = name;
            r[S_PHONE] = phone;
            r[S_HIRE] = hire;
            r[S_STATUS] = status;
            r[S_ENO] = eno;
        });
        // These fields go under the person's keys, where loadPerson looks for them; from now on
        // they replace its defaults.
        data.setValue(key(code, "pass"), pass);
        data.setValue(key(code, "auth"), auth);
        data.setValue(key(code, "birth"), birth);
        data.setValue(key(code, "sex"), sex);
        data.setValue(key(code, "retire"), retire);
        data.setValue(key(code, "addr"), addr);
        if (rider) {
            // Only a new rider sends the bank, so a change leaves the stored one alone.
            if (isNew)
                data.setValue(key(code, "cbank"), v.value(i++));
            // Steps over the blank value in the request. For a new rider that is index 14 and for
            // a change also 14, so jumin is at 15 and real at 16 either way.
            ++i;
            data.setValue(key(code, "jumin"), v.value(i++));
            data.setValue(key(code, "real"), v.value(i++));
        }
        // A change answers with the code too, so both kinds of save give the client the same reply
        // shape.
        return ok(kvts::objectRows({{code}}));
    });
}

// OUT_ROW1 holds the code, a blank and nine terms, 11 cells in all. OUT_ROW2 is sent for employees
// as well, but empty, as only riders have their deductions looked up.
Reply loadDetail(const Request &req, Dataset &data, bool rider)
{
    return data.locked([&] {
        seed(data);
        const QString code = req.value(0);
        // A person whose terms were never saved gets this default. It must keep nine fields,
        // matching what saveDetail stores.
        const QStringList t =
            data.value(key(code, "terms"), QStringLiteral("088|1002003|김예금|1|2|1|2480000|09002350|01"))
                .split(QLatin1Char('|'));
        QJsonObject o = kvts::result(QStringLiteral("1"));
        o.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({QStringList{code, QString()} + t}));
        QList<QStringList> rows;
        if (rider)
            for (const Dataset::Row &r : data.findRows(tDeduct, 1, code))
                rows << QStringList{r.value(0), code, r.value(2), QString(), r.value(3), r.value(4), r.value(5)};
        o.insert(QStringLiteral("OUT_ROW2"), kvts::objectRows(rows));
        return Reply::single(o);
    });
}

// Expects the user, the person and nine terms, 11 values. The terms are kept as one string joined
// with "|", so no term may contain that character: loadDetail splits on it and later terms would
// shift.
Reply saveDetail(const Request &req, Dataset &data)
{
    return data.locked([&] {
        if (req.values.size() != 11 || !staffRow(data, req.value(1)))
            return refuse(QStringLiteral("저장할 수 없습니다."));
        data.setValue(key(req.value(1), "terms"), req.values.mid(2).join(QLatin1Char('|')));
        return ok();
    });
}

// Takes real calendar dates only: "20240229" passes, while "20240230" and an empty string do not.
bool validDate(const QString &d)
{
    return QDate::fromString(d, QStringLiteral("yyyyMMdd")).isValid();
}

// user, name code, amount, start, end, "1" change / "0" delete, number.
Reply changeDeduction(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString no = req.value(6);
        // Checked before the action is looked at, so both a change and a delete of an unknown
        // number are refused.
        if (!data.findRow(tDeduct, 0, no))
            return refuse(QStringLiteral("없는 차감입니다."));
        // A delete returns before the date checks, so it may come with blank dates. Any action
        // other than "0" is treated as a change.
        if (req.value(5) == QLatin1String("0")) {
            data.removeRows(tDeduct, 0, no);
            return ok();
        }
        if (!validDate(req.value(3)) || !validDate(req.value(4)))
            return refuse(QStringLiteral("날짜가 맞지 않습니다."));
        // Columns 0 and 1 are not touched, so the deduction keeps its number and stays with the
        // same person.
        data.updateRows(tDeduct, 0, no, [&](Dataset::Row &r) {
            r[2] = req.value(1);
            r[3] = req.value(2);
            r[4] = req.value(3);
            r[5] = req.value(4);
        });
        return ok();
    });
}

// user, person, name code, amount, start, end.
Reply insertDeduction(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // The order check compares strings, which works because both have just been proved to be
        // yyyyMMdd: "20240131" sorts before "20240201". The validity tests must come first. A
        // one-day deduction with equal dates is accepted.
        if (!validDate(req.value(4)) || !validDate(req.value(5)) || req.value(4) > req.value(5))
            return refuse(QStringLiteral("날짜가 맞지 않습니다."));
        // The number becomes the deduction's identity; changeDeduction receives it back as its
        // last value and looks nowhere else.
        const QString no = QString::number(data.nextNumber(QStringLiteral("ped/deduct"), 100));
        data.appendRow(tDeduct, {no, req.value(1), req.value(2), req.value(3), req.value(4), req.value(5)});
        return ok();
    });
}

// Sends 13 cells: the code, a blank, ten settings and the group number. An unknown person gets an
// empty success, as in loadPerson.
Reply loadDvry(const Request &req, Dataset &data)
{
    return data.locked([&] {
        seed(data);
        const QString code = req.value(0);
        if (!staffRow(data, code))
            return ok();
        // The settings, then the rider's one group record (procs_deduct.cpp).
        const QStringList s =
            data.value(key(code, "dvry"), QStringLiteral("Y|00000450|3|5|1|0|1|0|N|N")).split(QLatin1Char('|'));
        return ok(kvts::objectRows(
            {QStringList{code, QString()} + s.mid(0, 10) + QStringList{kvts::deduct::riderGroupNo(data, code)}}));
    });
}

// Expects the user, the person, ten settings at 2 to 11 and the group at 12, which makes 13
// values.
Reply saveDvry(const Request &req, Dataset &data)
{
    return data.locked([&] {
        if (req.values.size() != 13 || !staffRow(data, req.value(1)))
            return refuse(QStringLiteral("저장할 수 없습니다."));
        // Done before the settings are stored, so a refused group leaves the old settings in
        // place. Swapping the two would save half of a refused request.
        if (!kvts::deduct::setRiderGroup(data, req.value(1), req.value(12)))
            return refuse(QStringLiteral("없는 차감그룹입니다."));
        data.setValue(key(req.value(1), "dvry"), req.values.mid(2, 10).join(QLatin1Char('|')));
        return ok();
    });
}

// Records the path in the staff row and leaves the image bytes alone; an empty path clears the
// photo.
Reply savePhoto(const Request &req, Dataset &data)
{
    return data.locked([&] {
        if (!staffRow(data, req.value(0)))
            return refuse(QStringLiteral("없는 코드입니다."));
        data.updateRows(tEditorStaff, S_CODE, req.value(0), [&](Dataset::Row &r) { r[S_PHOTO] = req.value(1); });
        return ok();
    });
}

// action, person kind, person, document code, path, "", sequence.
Reply saveDocument(const Request &req, Dataset &data)
{
    return data.locked([&] {
        seed(data);
        // A removal goes by the sequence alone and drops the record, not the stored file, which
        // stays available until removeFile is called with its path. A count of 0 means no such
        // record.
        if (req.value(0) == QLatin1String("0")) {
            if (data.removeRows(tDocs, 0, req.value(6)) == 0)
                return refuse(QStringLiteral("없는 이미지입니다."));
            return ok();
        }
        if (!staffRow(data, req.value(2)) ||
            !QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}.contains(req.value(3)))
            return refuse(QStringLiteral("등록할 수 없습니다."));
        // The sample documents hold sequences 1 and 2. New ones must not repeat a number, because
        // a removal by sequence would then take more than one document.
        const QString seq = QString::number(data.nextNumber(QStringLiteral("ped/doc"), 10));
        // The same path fills the image and the thumbnail column, so an uploaded document is its
        // own thumbnail.
        data.appendRow(tDocs, {seq, req.value(2), req.value(4), req.value(4), req.value(3)});
        return ok();
    });
}

// The cells are sequence, path, thumbnail, a blank and the document code; the person column is
// left out because the client asked for that person.
Reply loadDocuments(const Request &req, Dataset &data)
{
    return data.locked([&] {
        seed(data);
        QList<QStringList> rows;
        for (const Dataset::Row &r : data.findRows(tDocs, 1, req.value(0)))
            rows << QStringList{r.value(0), r.value(2), r.value(3), QString(), r.value(4)};
        return kvts::pagedRows(kvts::objectRows(rows), 3000);
    });
}

// ---- Image store ----

struct Part
{
    QByteArray name, fileName, body;
};

// Splits the body at its boundary lines and returns the parts in the order sent. On a wrong
// content type or an encoded body it fills fault and returns nothing, so the caller must test
// fault as well as the parts. Header names are looked up in lower case.
QList<Part> multipartParts(const kvts::HttpRequest &req, QString *fault)
{
    const QByteArray type = req.headers.value("content-type");
    // The boundary may be quoted or bare but must be the first parameter: "multipart/form-data;
    // boundary=abc" captures "abc".
    static const QRegularExpression form(QStringLiteral("^multipart/form-data;\\s*boundary=\"?([^\";]+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(QString::fromLatin1(type));
    if (!m.hasMatch()) {
        *fault = QStringLiteral("content type ") + QString::fromLatin1(type);
        return {};
    }
    if (req.headers.contains("content-encoding")) {
        *fault = QStringLiteral("content encoding");
        return {};
    }
    // In the body each boundary has two extra dashes in front of the declared text, so "abc" is
    // searched for as "--abc".
    const QByteArray boundary = "--" + m.captured(1).toLatin1();
    QList<Part> parts;
    qsizetype at = req.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two dashes straight after the boundary mark the end of the body.
        if (req.body.mid(start, 2) == "--")
            break;
        const qsizetype next = req.body.indexOf(boundary, start);
        // A part with no boundary after it is cut short and is dropped; upload then finds a field
        // missing and answers 400.
        if (next < 0)
            break;
        // With start 10 and next 110 this takes 96 bytes from offset 12, ending before 108, so
        // neither line break becomes part of the file.
        const QByteArray chunk = req.body.mid(start + 2, next - start - 4); // CRLF after, CRLF before
        const qsizetype headEnd = chunk.indexOf("\r\n\r\n");
        const QByteArray head = chunk.left(headEnd);
        Part p;
        // This pattern also fits inside filename="...", and the first match is taken, so it relies
        // on name standing before filename in the part's header.
        static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
        static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
        p.name = name.match(QString::fromUtf8(head)).captured(1).toUtf8();
        p.fileName = file.match(QString::fromUtf8(head)).captured(1).toUtf8();
        p.body = chunk.mid(headEnd + 4);
        parts << p;
        at = next;
    }
    return parts;
}

// Stores the file and answers with its path; no person's record refers to it until a later
// procedure call does.
kvts::HttpResponse upload(const kvts::HttpRequest &req, Dataset &data)
{
    QString fault;
    const QList<Part> parts = multipartParts(req, &fault);
    QByteArrayList names;
    for (const Part &p : parts)
        names << p.name;
    // The four fields must arrive in exactly this order, which is what makes the fixed indexes 0,
    // 1 and 3 below valid. The string literals are split after \x82 because the "b" that follows
    // would otherwise be read as another hex digit.
    if (!fault.isEmpty() || names != QByteArrayList{"FileImg", "UploadType", "Code", "wk_code"})
        return kvts::HttpResponse::text("N\xe2\x94\x82"
                                        "bad request " +
                                            fault.toUtf8(),
                                        400);
    // Answered without the 400 used above: the "N" in the text tells the client, not an error
    // status passed here.
    if (parts.first().body.size() > kMaxUpload)
        return kvts::HttpResponse::text("N\xe2\x94\x82"
                                        "file too large");
    // Takes the text after the last dot, so "scan.page1.png" gives "png"; a name without a dot is
    // used whole.
    const QString ext = QString::fromUtf8(parts.first().fileName).section(QLatin1Char('.'), -1);
    // The counter keeps paths apart when the same person uploads twice: type "4", wk_code "W90001"
    // and number 7 give "up/4/W90001_7.png". Taking the number and storing the bytes share one
    // lock.
    const QString path = data.locked([&] {
        const qint64 n = data.nextNumber(QStringLiteral("ped/file"), 1);
        const QString p = QStringLiteral("up/%1/%2_%3.%4")
                              .arg(QString::fromUtf8(parts.at(1).body), QString::fromUtf8(parts.at(3).body))
                              .arg(n)
                              .arg(ext);
        data.setExtra(QStringLiteral("img:") + p, parts.first().body);
        return p;
    });
    return kvts::HttpResponse::text("Y\xe2\x94\x82" + path.toUtf8());
}

// The path comes from a URL-encoded form body. Storing an invalid QVariant is what marks the file
// as gone, since download tests isValid. The answer is "Y" even if nothing was stored there.
kvts::HttpResponse removeFile(const kvts::HttpRequest &req, Dataset &data)
{
    const QUrlQuery form(QString::fromUtf8(req.body));
    const QString path = form.queryItemValue(QStringLiteral("FileImg"), QUrl::FullyDecoded);
    data.locked([&] { data.setExtra(QStringLiteral("img:") + path, QVariant()); });
    return kvts::HttpResponse::text("Y");
}

kvts::HttpResponse download(const kvts::HttpRequest &req, Dataset &data)
{
    const QString path = req.query.queryItemValue(QStringLiteral("f"), QUrl::FullyDecoded);
    const QVariant bytes = data.locked([&] {
        // Lets the sample images be fetched even when this is the first request the server gets.
        seed(data);
        return data.extra(QStringLiteral("img:") + path);
    });
    // Tests for validity, not size, so a stored file of zero bytes is sent as an empty body and
    // not as 404.
    if (!bytes.isValid())
        return kvts::HttpResponse::text("not found", 404);
    kvts::HttpResponse r = kvts::HttpResponse::text(bytes.toByteArray());
    // Replaces the type set by text(). The sender does not name an image format, so the client has
    // to judge by the bytes, including those of the broken samples.
    r.contentType = QByteArrayLiteral("application/octet-stream");
    return r;
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(personeditor, {"CS06_50_V01", kvts::ProcedureKind::Read},
                     {"CS06_51_V01", kvts::ProcedureKind::Read}, {"CS06_54_V01", kvts::ProcedureKind::Read},
                     {"CS06_56_V01", kvts::ProcedureKind::Read}, {"CS07_06_V01", kvts::ProcedureKind::Read},
                     {"CS07_07_V01", kvts::ProcedureKind::Read}, {"CS07_14_V02", kvts::ProcedureKind::Read},
                     {"CS07_15_V01", kvts::ProcedureKind::Read}, {"CS07_16_V01", kvts::ProcedureKind::Read},
                     {"CS07_17_V01", kvts::ProcedureKind::Read},
                     {"CS06_52_V01", kvts::ProcedureKind::Write}, // employee new
                     {"CS06_53_V01", kvts::ProcedureKind::Write}, // employee image
                     {"CS06_55_V01", kvts::ProcedureKind::Write}, // employee modify
                     {"CS06_57_V01", kvts::ProcedureKind::Write}, // employee pay terms
                     {"CS07_08_V01", kvts::ProcedureKind::Write}, // rider image
                     {"CS07_09_V01", kvts::ProcedureKind::Write}, // contract image
                     {"CS07_10_V01", kvts::ProcedureKind::Write}, // deduction change or removal
                     {"CS07_11_V01", kvts::ProcedureKind::Write}, // deduction added
                     {"CS07_18_V03", kvts::ProcedureKind::Write}, // rider new
                     {"CS07_19_V03", kvts::ProcedureKind::Write}, // rider modify
                     {"CS07_20_V01", kvts::ProcedureKind::Write}, // rider pay terms
                     {"CS07_21_V02", kvts::ProcedureKind::Write}) // rider delivery settings

KVTS_PROCEDURE_SET(personeditor)
{
    // Registers one handler under one procedure name. Rider and employee procedures share
    // functions, so where the behaviour differs a small lambda fixes the flags.
    const auto add = [&](const char *proc, const kvts::Handler &h) {
        server.addProcedure(QString::fromLatin1(proc), {}, h);
    };
    add("CS07_15_V01", [](const Request &r, Dataset &d) { return loadPerson(r, d, true); });
    add("CS06_54_V01", [](const Request &r, Dataset &d) { return loadPerson(r, d, false); });
    add("CS07_06_V01", idFree);
    add("CS06_51_V01", idFree);
    add("CS07_07_V01", enoFree);
    add("CS06_50_V01", enoFree);
    // The flags are rider, then isNew. Both are plain bools, so swapping them would compile and
    // apply the wrong value count and field order.
    add("CS07_18_V03", [](const Request &r, Dataset &d) { return savePerson(r, d, true, true); });
    add("CS07_19_V03", [](const Request &r, Dataset &d) { return savePerson(r, d, true, false); });
    add("CS06_52_V01", [](const Request &r, Dataset &d) { return savePerson(r, d, false, true); });
    add("CS06_55_V01", [](const Request &r, Dataset &d) { return savePerson(r, d, false, false); });
    add("CS07_16_V01", [](const Request &r, Dataset &d) { return loadDetail(r, d, true); });
    add("CS06_56_V01", [](const Request &r, Dataset &d) { return loadDetail(r, d, false); });
    add("CS07_20_V01", saveDetail);
    add("CS06_57_V01", saveDetail);
    add("CS07_10_V01", changeDeduction);
    add("CS07_11_V01", insertDeduction);
    add("CS07_17_V01", loadDvry);
    add("CS07_21_V02", saveDvry);
    add("CS07_08_V01", savePhoto);
    add("CS06_53_V01", savePhoto);
    add("CS07_09_V01", saveDocument);
    add("CS07_14_V02", loadDocuments);
    // The routes use the same Dataset as the procedures, so a path returned here can be passed
    // straight to savePhoto or saveDocument.
    server.addHttpRoute(QStringLiteral("/linkage/fileUpload.asp"), upload);
    server.addHttpRoute(QStringLiteral("/linkage/fileDelete.asp"), removeFile);
    server.addHttpRoute(QStringLiteral("/img"), download);
}
