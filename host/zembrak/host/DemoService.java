package zembrak.host;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.Map;
import java.util.Optional;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Stands in for the content service: serves the catalog folder, and nothing outside it, on a free loopback
 * port. Queries are ignored, as any static web server would. It is the test lab too: a saved test takes the
 * place of the catalog's.
 */
public final class DemoService implements AutoCloseable {
    private static final int NO_BODY = -1;
    private static final String JSON = "application/json";
    private static final Map<String, String> CONTENT_TYPES = Map.of(
            "", JSON, ".json", JSON, ".zip", "application/zip", ".ogg", "audio/ogg", ".png", "image/png");

    private final Path catalogDir;
    private final TestLab testLab;
    private final HttpServer server;
    private final ExecutorService workers = Executors.newCachedThreadPool(task -> {
        Thread thread = new Thread(task, "DemoService");
        thread.setDaemon(true);
        return thread;
    });

    /** Starts serving at once. {@code dataDir} is the place for whatever clients store here. */
    public DemoService(Path catalogDir, Path dataDir) throws IOException {
        this.catalogDir = catalogDir;
        testLab = new TestLab(dataDir.resolve("test-lab"));
        // Otherwise each answer's body waits some 40 ms for its header to be acknowledged.
        System.setProperty("sun.net.httpserver.nodelay", "true");
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.setExecutor(workers);
        server.createContext("/", this::serve);
        server.start();
    }

    public int port() {
        return server.getAddress().getPort();
    }

    /** Stops listening and breaks off the transfers under way. */
    @Override
    public void close() {
        server.stop(0);
        workers.shutdownNow();
    }

    private void serve(HttpExchange exchange) throws IOException {
        try (exchange) {
            Optional<Path> test = testLab.fileOf(exchange);
            if (test.isPresent() && exchange.getRequestMethod().equals("POST")) {
                answerSave(exchange, testLab.save(exchange, test.get()));
                return;
            }
            if (!exchange.getRequestMethod().equals("GET")) {
                exchange.getResponseHeaders().set("Allow", "GET");
                exchange.sendResponseHeaders(HttpURLConnection.HTTP_BAD_METHOD, NO_BODY);
                return;
            }
            Optional<Path> file =
                    test.filter(Files::isRegularFile).or(() -> find(exchange.getRequestURI().getPath()));
            if (file.isPresent()) {
                send(exchange, file.get());
            } else {
                exchange.sendResponseHeaders(HttpURLConnection.HTTP_NOT_FOUND, NO_BODY);
            }
        }
    }

    private static void answerSave(HttpExchange exchange, int status) throws IOException {
        byte[] body = Json.write(Json.object("saved", status == HttpURLConnection.HTTP_OK))
                .getBytes(StandardCharsets.UTF_8);
        exchange.getResponseHeaders().set("Content-Type", JSON);
        exchange.sendResponseHeaders(status, body.length);
        exchange.getResponseBody().write(body);
    }

    /** Real paths are compared, so that neither ".." nor a link leads out of the folder. */
    private Optional<Path> find(String requestPath) {
        try {
            Path root = catalogDir.toRealPath();
            Path file = root.resolve("." + requestPath).toRealPath();
            return file.startsWith(root) && Files.isRegularFile(file) ? Optional.of(file) : Optional.empty();
        } catch (IOException | InvalidPathException noSuchFile) {
            return Optional.empty();
        }
    }

    private static void send(HttpExchange exchange, Path file) throws IOException {
        try (FileChannel channel = FileChannel.open(file);
                InputStream in = Channels.newInputStream(channel)) {
            exchange.getResponseHeaders().set("Content-Type", contentType(file));
            exchange.sendResponseHeaders(HttpURLConnection.HTTP_OK, channel.size());
            in.transferTo(exchange.getResponseBody());
        }
    }

    private static String contentType(Path file) {
        String name = file.getFileName().toString();
        int dot = name.lastIndexOf('.');
        return CONTENT_TYPES.getOrDefault(dot < 0 ? "" : name.substring(dot), "application/octet-stream");
    }
}
