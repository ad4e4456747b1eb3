package com.game;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

// A stand-in for the app's bridge class, run in a desktop JVM by the agent's test. It keeps the
// calls it gets, and reports a rewarded video from a thread of its own, as an ad network's
// callbacks would arrive: what it reports is set beforehand through getParamExFun("plan:...").
public final class AndroidBridge {
    private static AndroidBridge instance;
    private static Thread worker;
    private static CountDownLatch hold = new CountDownLatch(0);

    private final List<String> calls = new ArrayList<>();
    private String plan = "reward,close";

    private static native void onCallRewardedVideo();
    private static native void onFailRewardedVideo();
    private static native void onCloseRewardedVideo();

    public static synchronized AndroidBridge getInstance() {
        if (instance == null) instance = new AndroidBridge();
        instance.record("getInstance");
        return instance;
    }

    public void init() { record("init"); }
    public void showBanner() { record("showBanner"); }
    public void hideBanner() { record("hideBanner"); }
    public void showInterstitial() { record("showInterstitial"); }
    public void showUser() { record("showUser"); }
    public void showPrivacy() { record("showPrivacy"); }

    public void showRewardedVideo() {
        record("showRewardedVideo");
        final String[] steps = plan.split(",");
        worker = new Thread(() -> {
            for (String step : steps) {
                switch (step) {
                    case "hold" -> awaitHold();
                    case "reward" -> onCallRewardedVideo();
                    case "fail" -> onFailRewardedVideo();
                    case "close" -> onCloseRewardedVideo();
                    default -> throw new IllegalArgumentException(step);
                }
            }
        });
        worker.start();
    }

    // "plan:STEPS" sets what the next video reports, "calls" lists the calls so far, "throw"
    // throws; anything else comes back with "echo " in front.
    public String getParamExFun(String param) {
        if (param.startsWith("plan:")) {
            plan = param.substring(5);
            if (plan.contains("hold")) hold = new CountDownLatch(1);
            return "ok";
        }
        if (param.equals("calls")) {
            synchronized (calls) {
                return String.join(",", calls);
            }
        }
        if (param.equals("throw")) throw new IllegalStateException("asked to throw");
        return "echo " + param;
    }

    // For the test, called over JNI without the bridge: let a held video go on, and wait until
    // it has reported everything.
    public static void release() { hold.countDown(); }

    public static void awaitReports() throws InterruptedException {
        if (worker != null) worker.join();
    }

    private void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    private static void awaitHold() {
        try {
            hold.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
