#!/usr/bin/env python3
"""Expected sessions for recurrenceUtils.test.ts, computed by python-dateutil's
rrule rather than by our own code, so the test compares two independent readings
of the same rules.

Run from this folder after changing the cases: python3 make_table.py
It rewrites expansion-table.json beside it.
"""
import json
from datetime import datetime, time, timezone
from pathlib import Path
from zoneinfo import ZoneInfo

from dateutil.rrule import DAILY, MONTHLY, WEEKLY, YEARLY, MO, TU, WE, TH, FR, SA, SU, rrule

FREQ = {"daily": DAILY, "weekly": WEEKLY, "monthly": MONTHLY, "yearly": YEARLY}
DAYS = {"MO": MO, "TU": TU, "WE": WE, "TH": TH, "FR": FR, "SA": SA, "SU": SU}

# Each case: the rule as the server sends it, the period asked for and the
# academy's zone. Instants are UTC; a start of 18:00Z in Paris winter is 19:00 local.
CASES = [
    {
        "name": "Paris, Monday and Wednesday 19:00 until mid-April, across the spring change",
        "zone": "Europe/Paris",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-03-02T18:00:00Z",
                 "by_day": ["MO", "WE"], "until": "2026-04-15"},
        "from": "2026-03-01T00:00:00Z", "to": "2026-07-31T00:00:00Z",
    },
    {
        "name": "Paris, the same rule asked for a later period only",
        "zone": "Europe/Paris",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-03-02T18:00:00Z",
                 "by_day": ["MO", "WE"], "until": "2026-06-30"},
        "from": "2026-06-20T00:00:00Z", "to": "2026-12-31T00:00:00Z",
    },
    {
        "name": "Paris, autumn change with days given as JSON text",
        "zone": "Europe/Paris",
        "rule": {"frequency": "WEEKLY", "interval": 1, "start_date": "2026-10-13T17:30:00Z",
                 "by_day": "[\"TU\", \"FR\"]"},
        "from": "2026-10-13T00:00:00Z", "to": "2026-11-07T00:00:00Z",
    },
    {
        "name": "Count 3 on Monday and Wednesday: Monday, Wednesday, Monday",
        "zone": "Europe/Paris",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-01-05T18:00:00Z",
                 "by_day": ["MO", "WE"], "count": 3},
        "from": "2026-01-01T00:00:00Z", "to": "2026-03-01T00:00:00Z",
    },
    {
        "name": "Count 3 asked for the second week: only what is left of the 3",
        "zone": "Europe/Paris",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-01-05T18:00:00Z",
                 "by_day": ["MO", "WE"], "count": 3},
        "from": "2026-01-12T00:00:00Z", "to": "2026-01-18T23:00:00Z",
    },
    {
        "name": "New York, every other Tuesday and Thursday 18:30, count 8, across the autumn change",
        "zone": "America/New_York",
        "rule": {"frequency": "weekly", "interval": 2, "start_date": "2026-10-06T22:30:00Z",
                 "by_day": ["TH", "TU"], "count": 8},
        "from": "2026-09-01T00:00:00Z", "to": "2027-03-01T00:00:00Z",
    },
    {
        "name": "New York, every third day at 07:00 until a day, across the spring change",
        "zone": "America/New_York",
        "rule": {"frequency": "daily", "interval": 3, "start_date": "2026-03-01T12:00:00Z",
                 "until": "2026-03-22"},
        "from": "2026-02-01T00:00:00Z", "to": "2026-04-01T00:00:00Z",
    },
    {
        "name": "New York, weekly without days keeps the start's weekday, every three weeks",
        "zone": "America/New_York",
        "rule": {"frequency": "weekly", "interval": 3, "start_date": "2026-02-07T15:00:00Z",
                 "by_day": []},
        "from": "2026-02-01T00:00:00Z", "to": "2026-06-01T00:00:00Z",
    },
    {
        "name": "Monthly on the 31st skips the shorter months",
        "zone": "Europe/Paris",
        "rule": {"frequency": "monthly", "interval": 1, "start_date": "2026-01-31T09:00:00Z"},
        "from": "2026-01-01T00:00:00Z", "to": "2026-12-31T23:00:00Z",
    },
    {
        "name": "Every two months, count 4, New York",
        "zone": "America/New_York",
        "rule": {"frequency": "monthly", "interval": 2, "start_date": "2026-01-15T23:00:00Z",
                 "count": 4},
        "from": "2026-01-01T00:00:00Z", "to": "2027-12-31T00:00:00Z",
    },
    {
        "name": "Yearly on 29 February waits for leap years",
        "zone": "Europe/Paris",
        "rule": {"frequency": "yearly", "interval": 1, "start_date": "2024-02-29T17:00:00Z"},
        "from": "2024-01-01T00:00:00Z", "to": "2033-01-01T00:00:00Z",
    },
    {
        "name": "A Monday 00:30 class in Paris (Sunday in UTC) stays on Mondays",
        "zone": "Europe/Paris",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-03-15T23:30:00Z",
                 "by_day": ["MO"]},
        "from": "2026-03-01T00:00:00Z", "to": "2026-04-15T00:00:00Z",
    },
    {
        "name": "A Friday 21:00 class in New York (Saturday in UTC) stays on Fridays",
        "zone": "America/New_York",
        "rule": {"frequency": "weekly", "interval": 1, "start_date": "2026-10-24T01:00:00Z",
                 "by_day": ["FR"], "until": "2026-11-20"},
        "from": "2026-10-01T00:00:00Z", "to": "2026-12-31T00:00:00Z",
    },
    {
        "name": "02:30 daily in Paris: the skipped hour is read as 03:30",
        "zone": "Europe/Paris",
        "rule": {"frequency": "daily", "interval": 1, "start_date": "2026-03-27T01:30:00Z",
                 "count": 4},
        "from": "2026-03-01T00:00:00Z", "to": "2026-04-30T00:00:00Z",
    },
    {
        "name": "01:30 daily in New York: the hour lived twice is its first pass",
        "zone": "America/New_York",
        "rule": {"frequency": "daily", "interval": 1, "start_date": "2026-10-30T05:30:00Z",
                 "count": 4},
        "from": "2026-10-01T00:00:00Z", "to": "2026-11-30T00:00:00Z",
    },
    {
        "name": "Until given as an instant counts by its local day",
        "zone": "Europe/Paris",
        "rule": {"frequency": "daily", "interval": 1, "start_date": "2026-06-28T06:00:00Z",
                 "until": "2026-06-30T22:30:00Z"},
        "from": "2026-06-01T00:00:00Z", "to": "2026-07-31T00:00:00Z",
    },
    {
        "name": "A daily rule started years earlier, asked for one week across the autumn change",
        "zone": "Europe/Paris",
        "rule": {"frequency": "daily", "interval": 2, "start_date": "2023-01-10T06:15:00Z"},
        "from": "2026-10-22T00:00:00Z", "to": "2026-10-29T00:00:00Z",
    },
    {
        "name": "Monthly on Mondays: every Monday of every other month",
        "zone": "Europe/Paris",
        "rule": {"frequency": "monthly", "interval": 2, "start_date": "2026-02-02T17:00:00Z",
                 "by_day": ["MO"], "until": "2026-06-30"},
        "from": "2026-01-01T00:00:00Z", "to": "2026-12-31T00:00:00Z",
    },
]


def instant(text):
    return datetime.fromisoformat(text.replace("Z", "+00:00"))


def by_day(value):
    days = json.loads(value) if isinstance(value, str) else value
    return [DAYS[d] for d in days] or None


def expand(case):
    zone = ZoneInfo(case["zone"])
    rule = case["rule"]
    start = instant(rule["start_date"]).astimezone(zone)
    until = None
    if rule.get("until"):
        text = rule["until"]
        day = (instant(text).astimezone(zone).date() if "T" in text
               else datetime.fromisoformat(text).date())
        until = datetime.combine(day, time(23, 59, 59), tzinfo=zone)
    days = by_day(rule["by_day"]) if rule.get("by_day") is not None else None
    rr = rrule(FREQ[rule["frequency"].lower()], dtstart=start, interval=rule["interval"],
               byweekday=days, until=until, count=rule.get("count"), wkst=MO)
    sessions = rr.between(instant(case["from"]), instant(case["to"]), inc=True)
    return [{"start": s.astimezone(timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.000Z"),
             "day": s.date().isoformat(),
             # the wall clock at that instant, for whoever reads the table
             "local": s.astimezone(timezone.utc).astimezone(zone).strftime("%a %H:%M")}
            for s in sessions]


if __name__ == "__main__":
    table = [{**case, "expected": expand(case)} for case in CASES]
    out = Path(__file__).with_name("expansion-table.json")
    out.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n")
    print(f"{len(table)} cases written to {out}")
