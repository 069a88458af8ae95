{
    "chapters": [
        {"levelId": "catch", "title": "Catch", "locked": false, "intro": "", "next": "catch"},
        {"levelId": "collect", "title": "Collect", "locked": false, "intro": "", "next": "collect"},
        {"levelId": "dig", "title": "Dig", "locked": false, "intro": "", "next": "dig"},
        {"levelId": "escape", "title": "Escape", "locked": false, "intro": "", "next": "escape"},
        {"levelId": "fight", "title": "Fight", "locked": false, "intro": "", "next": "fight"},
        {"levelId": "follow", "title": "Follow", "locked": false, "intro": "", "next": "follow"},
        {"levelId": "extract", "title": "Investigate", "locked": false, "intro": "", "next": "extract"},
        {"levelId": "matching", "title": "Match", "locked": false, "intro": "", "next": "matching"},
        {"levelId": "reveal", "title": "Reveal", "locked": false, "intro": "", "next": "reveal"},
        {"levelId": "hunt", "title": "Search", "locked": false, "intro": "", "next": "hunt"}
    ]
}
