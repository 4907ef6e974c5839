#!/usr/bin/env python3
"""The floor of writing a workbook: openpyxl writing the same values into the same cells.

  workbook_floor.py dump WORKBOOK VALUES.json   the values of every sheet of a workbook
  workbook_floor.py write VALUES.json WORKBOOK  writes those values with openpyxl (the floor)
"""
import json
import sys

import openpyxl


def dump(workbook, values):
    wb = openpyxl.load_workbook(workbook)
    sheets = []
    for ws in wb.worksheets:
        cells = [[c.row, c.column, c.value] for row in ws.iter_rows() for c in row
                 if c.value is not None]
        sheets.append([ws.title, cells])
    with open(values, "w", encoding="utf-8") as f:
        json.dump(sheets, f, ensure_ascii=False)


def write(values, workbook):
    with open(values, encoding="utf-8") as f:
        sheets = json.load(f)
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for title, cells in sheets:
        ws = wb.create_sheet(title)
        for row, col, value in cells:
            ws.cell(row=row, column=col, value=value)
    wb.save(workbook)


if __name__ == "__main__":
    {"dump": dump, "write": write}[sys.argv[1]](sys.argv[2], sys.argv[3])
