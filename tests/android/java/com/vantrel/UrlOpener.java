package com.vantrel;

import com.vantrel.test.CallLog;

/** The app's web page opener, recording instead of showing the page. */
public final class UrlOpener {
    private UrlOpener() {}

    public static void openWebURL(String url) {
        CallLog.record("openWebURL", url);
    }
}
