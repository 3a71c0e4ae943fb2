#!/usr/bin/env python3
"""Writes the hand-made workbooks the worksheet reader's tests read. Run from this folder; the outputs are
kept in git so the tests need no Python."""
import zipfile

CT = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="xml" ContentType="application/xml"/></Types>')
NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
RNS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def book(sheets):
    names = ''.join(f'<sheet name="S{i}" sheetId="{i}" r:id="rId{i}"/>' for i, _ in enumerate(sheets, 1))
    return f'<workbook xmlns="{NS}" xmlns:r="{RNS}"><sheets>{names}</sheets></workbook>'


def rels(sheets, shared_target=None):
    items = ''.join(f'<Relationship Id="rId{i}" Type="{RNS}/worksheet" Target="worksheets/{name}"/>'
                    for i, (name, _) in enumerate(sheets, 1))
    if shared_target is not None:
        items += f'<Relationship Id="rIdS" Type="{RNS}/sharedStrings" Target="{shared_target}"/>'
    return f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{items}</Relationships>'


# shared_target: where the workbook's relationships place the shared strings (relative to xl/); without
# it they lie at the usual xl/sharedStrings.xml and no relationship names them.
def write(path, sheets, shared=None, method=zipfile.ZIP_DEFLATED, shared_target=None):
    with zipfile.ZipFile(path, 'w', method) as z:
        z.writestr('[Content_Types].xml', CT)
        z.writestr('xl/workbook.xml', book(sheets))
        z.writestr('xl/_rels/workbook.xml.rels', rels(sheets, shared_target))
        if shared is not None:
            z.writestr('xl/' + (shared_target or 'sharedStrings.xml'), f'<sst xmlns="{NS}">{shared}</sst>')
        for name, data in sheets:
            z.writestr(f'xl/worksheets/{name}', f'<worksheet xmlns="{NS}"><sheetData>{data}</sheetData></worksheet>')


def sheet(rows):
    return ''.join(rows)


# Shared strings (one rich with runs and a phonetic run), an inline string, numbers, a formula, a boolean,
# an error value and a stored (not deflated) archive for the same cells.
SHARED = ('<si><t>상품명</t></si><si><r><t>아메</t></r><r><t>리카노</t></r><rPh><t>x</t></rPh></si>'
          '<si><t xml:space="preserve"> 공백 </t></si>')
STRINGS = sheet([
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>가격</t></is></c></row>',
    '<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2"><v>4500</v></c><c r="C2"><v>0.1</v></c>'
    '<c r="D2"><f>B2*2</f><v>9000</v></c><c r="E2" t="b"><v>1</v></c></row>',
    '<row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>'
    '<c r="C3" t="e"><v>#DIV/0!</v></c><c r="D3"><v>1.5E+2</v></c><c r="E3"><v>-12.25</v></c></row>',
])
write('strings.xlsx', [('sheet1.xml', STRINGS)], SHARED)
write('stored.xlsx', [('sheet1.xml', STRINGS)], SHARED, zipfile.ZIP_STORED)
# The same cells with the shared strings where the workbook's relationships place them; then without the
# strings the cells name, and with fewer strings than they name.
write('stringspart.xlsx', [('sheet1.xml', STRINGS)], SHARED, shared_target='strings/shared.xml')
write('nostrings.xlsx', [('sheet1.xml', STRINGS)])
write('shortstrings.xlsx', [('sheet1.xml', STRINGS)], SHARED[:SHARED.rindex('<si>')])
# Shared-string cells whose index is no number or negative: the text they hold is not known.
write('badindex.xlsx', [('sheet1.xml', sheet(['<row r="1"><c r="A1" t="s"><v>x</v></c><c r="B1"><v>2</v></c></row>']))],
      SHARED)
write('negindex.xlsx', [('sheet1.xml', sheet(['<row r="1"><c r="A1" t="s"><v>-1</v></c><c r="B1"><v>2</v></c></row>']))],
      SHARED)

# Booleans as written by different writers: "1" and "0", "true" and "false".
write('booleans.xlsx', [('sheet1.xml', sheet([
    '<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c>'
    '<c r="C1" t="b"><v>true</v></c><c r="D1" t="b"><v>false</v></c><c r="E1" t="b"><v> TRUE </v></c></row>',
]))])

# Gaps: an empty row and column between values, a styled cell without value beyond the data.
write('gaps.xlsx', [('sheet1.xml', sheet([
    '<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c></row>',
    '<row r="3"><c r="C3"><v>7</v></c><c r="H3" s="1"/></row>',
    '<row r="9" s="2"><c r="J9" s="1"/></row>',
]))])

# Missing references: rows and cells counted on from the previous one.
write('norefs.xlsx', [('sheet1.xml', sheet([
    '<row><c t="inlineStr"><is><t>a</t></is></c><c><v>1</v></c></row>',
    '<row><c><v>2</v></c><c r="D2"><v>3</v></c><c><v>4</v></c></row>',
]))])

# A stray value far away: beyond the bounds.
write('stray.xlsx', [('sheet1.xml', sheet([
    '<row r="1"><c r="A1"><v>1</v></c></row>',
    '<row r="1048000"><c r="XFD1048000"><v>1</v></c></row>',
]))])

write('badref.xlsx', [('sheet1.xml', sheet(['<row r="1"><c r="1A"><v>1</v></c></row>']))])

# Two sheets: the first in the workbook's order is read, even when its part sorts later.
write('twosheets.xlsx', [('sheet9.xml', sheet(['<row r="1"><c r="A1"><v>1</v></c></row>'])),
                         ('sheet1.xml', sheet(['<row r="1"><c r="A1"><v>2</v></c></row>']))])

# A shared-string bomb: some 90 MB of empty strings in a file of about 100 KB, with three strings that the
# cells use at its start and its very end. Only what the cells use may be kept.
BOMB_EMPTY = 18_000_000
write('stringbomb.xlsx', [('sheet1.xml', sheet([
    f'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>{BOMB_EMPTY + 2}</v></c></row>',
]))], '<si><t>a</t></si><si><t>b</t></si>' + '<si/>' * BOMB_EMPTY + '<si><t>z</t></si>')

# A workbook that names no sheet.
with zipfile.ZipFile('nosheet.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', CT)
    z.writestr('xl/workbook.xml', f'<workbook xmlns="{NS}"><sheets/></workbook>')

with open('strings.xlsx', 'rb') as f:
    whole = f.read()
with open('truncated.xlsx', 'wb') as f:
    f.write(whole[:len(whole) // 2])
with open('notzip.xlsx', 'wb') as f:
    f.write('상품명,가격\n아메리카노,4500\n'.encode('utf-8'))
