"""Small helpers shared by the data modules: writing files only when their
bytes change (so a second run touches nothing) and stable JSON."""
import json
import os


def write_bytes(assets, rel, data):
    path = os.path.join(assets, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    with open(path, "wb") as f:
        f.write(data)
    return True


def write_text(assets, rel, text):
    return write_bytes(assets, rel, text.encode("utf-8"))


def write_json(assets, rel, value, indent=1):
    text = json.dumps(value, indent=indent, ensure_ascii=False, sort_keys=False) + "\n"
    return write_text(assets, rel, text)


def csv_text(rows):
    """Rows of fields joined by commas, each line ended by a line feed. Fields
    never hold a comma, a quote or a line end (checked)."""
    lines = []
    for row in rows:
        for field in row:
            text = str(field)
            if any(c in text for c in ",\"\r\n"):
                raise ValueError("CSV field %r holds a separator" % text)
        lines.append(",".join(str(f) for f in row))
    return "\n".join(lines) + "\n"


def compact_json(value):
    """JSON with one list element per line: diffs of level files stay readable."""
    def one(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    lines = ["{"]
    items = list(value.items())
    for i, (key, v) in enumerate(items):
        end = "," if i + 1 < len(items) else ""
        if isinstance(v, list) and v:
            lines.append(" %s: [" % one(key))
            lines += ["  %s%s" % (one(e), "," if j + 1 < len(v) else "") for j, e in enumerate(v)]
            lines.append(" ]" + end)
        else:
            lines.append(" %s: %s%s" % (one(key), one(v), end))
    lines.append("}")
    return "\n".join(lines) + "\n"
