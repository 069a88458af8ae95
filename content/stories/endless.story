{
    "autostart": {"chapter": "matching"},
    "chapters": [
        {"levelId": "matching", "title": "Endless Matching", "locked": false, "intro": "", "next": null}
    ]
}
