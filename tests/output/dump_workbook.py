"""Prints a workbook as JSON, as openpyxl reads it: an independent reader of what we write."""
import io
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def color(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None


def cell_info(c):
    b = c.border
    return {
        "v": c.value,
        "t": c.data_type,
        "size": c.font.sz,
        "font": c.font.name,
        "h": c.alignment.horizontal,
        "va": c.alignment.vertical,
        "wrap": bool(c.alignment.wrap_text),
        "rot": c.alignment.textRotation or 0,
        "border": all(s is not None and s.style == "thin"
                      for s in (b.left, b.right, b.top, b.bottom)),
        "fill": color(c.fill.fgColor) if c.fill.fill_type == "solid" else None,
    }


def sheet_info(ws):
    m = ws.page_margins
    return {
        "name": ws.title,
        "max_row": ws.max_row,
        "cells": {c.coordinate: cell_info(c) for row in ws.iter_rows() for c in row
                  if c.value is not None or c.has_style},
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth},
        "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height},
        "breaks": [b.id for b in ws.row_breaks.brk],
        "margins": {"left": m.left, "right": m.right, "top": m.top, "bottom": m.bottom},
        "landscape": ws.page_setup.orientation == "landscape",
        "title_rows": (ws.print_title_rows or "").replace("$", ""),
    }


# From bytes: openpyxl judges a file by its name and would refuse ".xls".
with open(sys.argv[1], "rb") as f:
    wb = openpyxl.load_workbook(io.BytesIO(f.read()))
print(json.dumps({"sheets": [sheet_info(ws) for ws in wb.worksheets]}, ensure_ascii=False))
